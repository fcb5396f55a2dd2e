// The file "xplayerprefs.sav": its bytes, and what loading makes of good and bad files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "framework/prefs/CRC32.h"
#include "framework/prefs/XPlayerPrefsSaveModel.h"
#include "framework/FrameworkTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the parts together as given, without checking that they agree, so a test can pair a payload
// with a wrong tag, checksum or length. Framed is the variant that computes matching values.
Bytes Image(const std::string& tag1, const std::string& tag2, std::int32_t crc, std::int32_t length,
            const std::string& payload) {
  Bytes out(tag1.begin(), tag1.end());
  out.insert(out.end(), tag2.begin(), tag2.end());
  // Both numbers go out low byte first. The cast to unsigned keeps a negative value's bit pattern,
  // so length 107 becomes 6B 00 00 00 and -1 becomes four FF bytes.
  for (std::int32_t v : {crc, length})
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// The checksum covers the payload alone. A change to a tag or to the length field therefore has to
// be noticed by other checks.
std::int32_t Crc(const std::string& s) {
  return CRC32::GetCrc32(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// A well-formed envelope around the payload.
Bytes Framed(const std::string& payload) {
  return Image("SAVE", "DATA", Crc(payload), static_cast<std::int32_t>(payload.size()), payload);
}

// Skips the 16 header bytes: two tags of 4, then checksum and length of 4 each. The image must be
// at least that long.
std::string Payload(const Bytes& image) { return std::string(image.begin() + 16, image.end()); }

// gtest builds a new fixture for each test, so the members below are not shared between tests,
// only between the steps of one test.
class SaveFileTest : public ::testing::Test {
 protected:
  fwtest::ScratchDir dir;
  kztest::LogCapture log;

  // Replaces the file in the test's folder and reads it with a new model, so nothing set in an
  // earlier model can make a lookup succeed. The file stays there for later saves.
  XPlayerPrefsSaveModel Load(const Bytes& file) {
    fwtest::WriteBytes(dir.File("xplayerprefs.sav"), file);
    XPlayerPrefsSaveModel model;
    model.LoadFromData(dir.path(), "xplayerprefs.sav");
    return model;
  }
  // Looks for the store's message tag in the captured lines. Messages stay captured until
  // log.Clear(), so a test that loads several files has to clear between them.
  bool LoggedError() const {
    for (const auto& l : log.Lines())
      if (l.find("[XPlayerPrefs]") != std::string::npos) return true;
    return false;
  }
};

TEST_F(SaveFileTest, TheEmptyStoreIs123BytesWithTheKnownHeader) {
  XPlayerPrefsSaveModel model;
  const Bytes image = model.FileImage();
  // 16 header bytes plus 107 of JSON. The last four header bytes checked below hold that 107.
  // Since the image is compared byte for byte, even a reordered pool would fail here.
  ASSERT_EQ(image.size(), 123u);
  const Bytes header(image.begin(), image.begin() + 16);
  EXPECT_EQ(header, (Bytes{0x53, 0x41, 0x56, 0x45, 0x44, 0x41, 0x54, 0x41, 0x73, 0x09, 0x7C, 0xAA, 0x6B, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Payload(image),
            R"({"strPool":{},"floatPool":{},"intPool":{},"boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})");
}

TEST_F(SaveFileTest, TheLaunchCounterStore) {
  XPlayerPrefsSaveModel model;
  model.SetInt("APPSTART_TIMES", 1);
  const Bytes image = model.FileImage();
  const std::string payload = Payload(image);
  EXPECT_EQ(payload,
            R"({"strPool":{},"floatPool":{},"intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":1}},)"
            R"("boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})");
  // The empty store's 107 characters plus 51 for the one record: 17 for the quoted name and its
  // colon, 34 for the object with Key and Value.
  EXPECT_EQ(payload.size(), 158u);
  EXPECT_EQ(static_cast<std::uint32_t>(Crc(payload)), 0x24BEE6FCu);
  EXPECT_EQ(image, Image("SAVE", "DATA", static_cast<std::int32_t>(0x24BEE6FCu), 158, payload));
}

// The text is the shortest that reads back to the same float, hence 0.33333334 for a third. NaN
// and the infinities are quoted because JSON has no number form for them.
TEST_F(SaveFileTest, FloatsAreWrittenShortestWithPointZeroAndSpecialValuesAsStrings) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{3.0f, "3.0"},
               {0.1f, "0.1"},
               {-2.5f, "-2.5"},
               {1.0f / 3.0f, "0.33333334"},
               {16777216.0f, "16777216.0"},
               {1e20f, "1e+20"},
               {1.4e-45f, "1e-45"},
               {std::numeric_limits<float>::max(), "3.4028235e+38"},
               {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
               {std::numeric_limits<float>::infinity(), "\"Infinity\""},
               {-std::numeric_limits<float>::infinity(), "\"-Infinity\""}};
  for (const auto& c : cases) {
    XPlayerPrefsSaveModel model;
    model.SetFloat("f", c.value);
    // The closing brace is part of the searched text, so extra digits after the expected ones
    // would not match.
    EXPECT_NE(model.ToJson().find(std::string(R"("f":{"Key":"f","Value":)") + c.text + "}"), std::string::npos)
        << model.ToJson();

    const XPlayerPrefsSaveModel back = Load(model.FileImage());
    // The fallback 7 is none of the table's values, so a record that got lost in the round trip
    // cannot pass as read.
    const float read = back.GetFloat("f", 7.0f);
    // NaN is unequal to itself and needs its own test. The other values are compared bit by bit,
    // which is stricter than a comparison within a tolerance.
    if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(read));
    else EXPECT_EQ(std::memcmp(&read, &c.value, sizeof read), 0) << c.text;
  }
}

// Names that differ only in case share one record, and the first spelling stays as the member
// name. The inner Key differs by pool: after "Score" then "SCORE" the int record still says
// "Score", while the vector record takes the later "POS".
TEST_F(SaveFileTest, RecordKeysFollowTheirPoolsCaseRule) {
  XPlayerPrefsSaveModel model;
  model.SetInt("Score", 1);
  model.SetInt("SCORE", 2);
  model.SetVector2("Pos", {1, 2});
  model.SetVector2("POS", {3, 4});
  const std::string json = model.ToJson();
  EXPECT_NE(json.find(R"("intPool":{"Score":{"Key":"Score","Value":2}})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("vector2Pool":{"Pos":{"Key":"POS","ValueX":3.0,"ValueY":4.0}})"), std::string::npos) << json;
}

TEST_F(SaveFileTest, StringsAreEscapedAndNonAsciiKeptAsUtf8) {
  XPlayerPrefsSaveModel model;
  model.SetString("名前", "a\"b\\c\n\t\x01 é");
  const std::string json = model.ToJson();
  EXPECT_NE(json.find(R"("名前":{"Key":"名前","Value":"a\"b\\c\n\t\u0001 é"})"), std::string::npos) << json;
  EXPECT_EQ(Load(model.FileImage()).GetString("名前", ""), "a\"b\\c\n\t\x01 é");
}

// Each bad file gives an empty store with IsLoaded() true, but only some are logged. A short file,
// wrong tag, wrong checksum or cut payload is silent; a negative length, or a payload that passes
// the checksum but cannot be read as a store, is reported. 15 bytes is one short of a header, and
// 2147483648 is one above the largest int.
TEST_F(SaveFileTest, LoadingTable) {
  const std::string good = R"({"intPool":{"k":{"Key":"k","Value":4}}})";
  struct Case {
    const char* what;
    Bytes file;
    bool logsError;
  } cases[] = {
      {"empty file", {}, false},
      {"15 bytes", Bytes(15, 'S'), false},
      {"wrong first tag", Image("SAVF", "DATA", Crc(good), static_cast<int>(good.size()), good), false},
      {"wrong second tag", Image("SAVE", "DATB", Crc(good), static_cast<int>(good.size()), good), false},
      {"checksum mismatch", Image("SAVE", "DATA", Crc(good) ^ 1, static_cast<int>(good.size()), good), false},
      {"truncated payload", Image("SAVE", "DATA", Crc(good), static_cast<int>(good.size()), good.substr(0, 10)), false},
      {"empty payload", Image("SAVE", "DATA", 0, 0, ""), true},
      {"negative length", Image("SAVE", "DATA", Crc(good), -1, good), true},
      {"malformed JSON", Framed("{\"intPool\":"), true},
      {"JSON null", Framed("null"), true},
      {"not an object", Framed("[1]"), true},
      {"wrong value type", Framed(R"({"intPool":{"k":{"Key":"k","Value":"x"}}})"), true},
      {"int out of range", Framed(R"({"intPool":{"k":{"Key":"k","Value":2147483648}}})"), true},
  };
  for (const auto& c : cases) {
    // Without this, the message of one row would still be found in the next and a silent case
    // would seem to log.
    log.Clear();
    const XPlayerPrefsSaveModel model = Load(c.file);
    EXPECT_FALSE(model.HasKey("k")) << c.what;
    EXPECT_TRUE(model.IsLoaded()) << c.what;
    EXPECT_EQ(LoggedError(), c.logsError) << c.what;
  }
  log.Clear();
  // The same JSON that the damaged rows carry loads when its envelope is right, which shows that
  // those rows fail because of the damage and not the content.
  const XPlayerPrefsSaveModel ok = Load(Framed(good));
  EXPECT_EQ(ok.GetInt("k", 0), 4);
  EXPECT_FALSE(ok.IsLoaded());
  EXPECT_FALSE(LoggedError());
}

TEST_F(SaveFileTest, NoFileLeavesTheStoreEmptyAndSilent) {
  XPlayerPrefsSaveModel model;
  model.LoadFromData(dir.path(), "xplayerprefs.sav");
  // A missing file is a normal first start, so the flag for a present but unusable file stays
  // false.
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_FALSE(LoggedError());
}

TEST_F(SaveFileTest, AnUnreadableFileIsLoggedAndLeavesTheStoreEmpty) {
  // A folder under the file's name exists but cannot be read as a file, whatever rights the
  // process has.
  std::filesystem::create_directory(dir.File("xplayerprefs.sav"));
  XPlayerPrefsSaveModel model;
  model.LoadFromData(dir.path(), "xplayerprefs.sav");
  EXPECT_TRUE(model.IsLoaded());
  EXPECT_TRUE(LoggedError());
}

TEST_F(SaveFileTest, AChangedPayloadByteFailsTheChecksumSilently) {
  XPlayerPrefsSaveModel model;
  model.SetInt("k", 4);
  Bytes image = model.FileImage();
  // Index 40 is payload byte 24. Tags, checksum field and length stay valid, so only the checksum
  // comparison can notice the change.
  image[40] ^= 0x20;
  const XPlayerPrefsSaveModel back = Load(image);
  EXPECT_FALSE(back.HasKey("k"));
  EXPECT_FALSE(LoggedError());
  // An unusable file is remembered in the next file written.
  EXPECT_NE(back.ToJson().find(R"("IsLoaded":true)"), std::string::npos);
}

TEST_F(SaveFileTest, ReadingIsTolerantOfOrderUnknownMembersCaseAndByteOrderMarks) {
  const std::string payload =
      "\xEF\xBB\xBF{ \"boolPool\": {\"On\": {\"Key\": \"On\", \"Value\": true}}, \"extra\": [1, 2],\n"
      " \"IsLoaded\": true, \"intPool\": {\"Lives\": {\"Key\": \"Lives\", \"Value\": 3}, "
      "\"LIVES\": {\"Key\": \"LIVES\", \"Value\": 4}} }\xEF\xBB\xBF";
  const XPlayerPrefsSaveModel model = Load(Framed(payload));
  EXPECT_TRUE(model.GetBool("on", false));
  // The two spellings merge into one record and the later value wins, 4 over 3, while the name
  // stays "Lives" as in the file's first entry.
  EXPECT_EQ(model.GetInt("lives", 0), 4);
  EXPECT_EQ(model.intPool().Size(), 1u);
  EXPECT_EQ(model.intPool().Members()[0].name, "Lives");
  // The payload says true, yet a good load ends with false: the flag describes this load and is
  // not taken over from the file.
  EXPECT_FALSE(model.IsLoaded());
  EXPECT_FALSE(model.HasKey("extra"));
}

}  // namespace

namespace {
// Makes `file` unreadable for this process until the end of the scope. As root, permissions do
// not stop reading, so the process takes another user's id meanwhile.
class UnreadableFile {
 public:
  // The permissions are changed before the user id, because the other user could not change them.
  // As root the folder is opened too, so that user can still work in it and only the file itself
  // is out of reach.
  UnreadableFile(const std::string& file, const std::string& folder) : file_(file) {
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::none);
    if (::geteuid() == 0) {
      fs::permissions(folder, fs::perms::all);
      dropped_ = ::seteuid(65534) == 0;
    }
  }
  ~UnreadableFile() {
    // The root id has to come back first, since the other user may not change the permissions of a
    // file it does not own.
    if (dropped_) (void)::seteuid(0);
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

 private:
  std::string file_;
  bool dropped_ = false;
};
}  // namespace

TEST_F(SaveFileTest, AFileThatCannotBeOpenedIsNeverWrittenOver) {
  XPlayerPrefsSaveModel earlier;
  earlier.SetInt("APPSTART_TIMES", 7);
  earlier.SetString("other", "kept");
  const Bytes intact = earlier.FileImage();
  const std::string file = dir.File("xplayerprefs.sav");
  fwtest::WriteBytes(file, intact);
  {
    UnreadableFile locked(file, dir.path());
    XPlayerPrefsSaveModel model;
    model.LoadFromData(dir.path(), "xplayerprefs.sav");
    EXPECT_FALSE(model.HasKey("APPSTART_TIMES"));  // what the game sees: an empty store
    EXPECT_TRUE(LoggedError());
    model.SetInt("APPSTART_TIMES", 1);
    model.Save(dir.path(), "xplayerprefs.sav", nullptr);
    // Saving runs in the background, so the wait belongs inside the scope. Later, the file would
    // be readable again and the write would meet a different situation.
    XPlayerPrefsSaveModel::WaitForPendingWrites();
  }
  EXPECT_EQ(fwtest::ReadBytes(file), intact) << "the player's file is left as it was";
  EXPECT_TRUE(log.Contains("could not be read and is left as it is"));
  XPlayerPrefsSaveModel next;
  next.LoadFromData(dir.path(), "xplayerprefs.sav");
  EXPECT_EQ(next.GetInt("APPSTART_TIMES", 0), 7);
}

// The first save moves the damaged bytes to ".damaged" and makes no ".bak"; the second finds a
// good file and keeps it as ".bak". The copy is thus made only from a file that could be loaded.
TEST_F(SaveFileTest, ADamagedFileIsKeptBesideTheNewOneAndAGoodOneBecomesThePreviousCopy) {
  const std::string file = dir.File("xplayerprefs.sav");
  XPlayerPrefsSaveModel first;
  first.SetInt("k", 1);
  Bytes damaged = first.FileImage();
  damaged[30] ^= 0x20;
  XPlayerPrefsSaveModel model = Load(damaged);
  EXPECT_FALSE(model.HasKey("k"));
  EXPECT_FALSE(LoggedError()) << "what the game sees is unchanged: an empty store, no message";
  model.SetInt("k", 2);
  model.Save(dir.path(), "xplayerprefs.sav", nullptr);
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_EQ(fwtest::ReadBytes(file + ".damaged"), damaged);
  EXPECT_FALSE(std::filesystem::exists(file + ".bak")) << "a damaged file is no previous good copy";

  // Read before the next save, which replaces this file; these bytes are what ".bak" must then
  // hold.
  const Bytes second = fwtest::ReadBytes(file);
  model.SetInt("k", 3);
  model.Save(dir.path(), "xplayerprefs.sav", nullptr);
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_EQ(fwtest::ReadBytes(file + ".bak"), second);
  XPlayerPrefsSaveModel back;
  back.LoadFromData(dir.path(), "xplayerprefs.sav");
  EXPECT_EQ(back.GetInt("k", 0), 3);
}

TEST_F(SaveFileTest, ASaveOfTheSameBytesLeavesTheFileAndItsPreviousCopyAlone) {
  const std::string file = dir.File("xplayerprefs.sav");
  // Tells a rewritten file from an untouched one even when the bytes are equal, as a replaced file
  // has another inode number. 0 means the file could not be examined, which the assertion below
  // rules out.
  auto inode = [](const std::string& f) {
    struct stat st {};
    return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  XPlayerPrefsSaveModel model;
  model.SetInt("k", 1);
  model.Save(dir.path(), "xplayerprefs.sav", nullptr);
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  const auto written = inode(file);
  ASSERT_NE(written, 0u);

  bool completed = false;
  model.Save(dir.path(), "xplayerprefs.sav", [&] { completed = true; });
  // The callback writes to a local variable, so the save has to be finished before the flag is
  // read and before the test returns.
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_TRUE(completed) << "an unchanged save still completes";
  EXPECT_EQ(inode(file), written) << "the same bytes are not written again";
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));

  const Bytes first = fwtest::ReadBytes(file);
  model.SetInt("k", 2);
  model.Save(dir.path(), "xplayerprefs.sav", nullptr);
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  // The old inode is still in use under the ".bak" name, so its number cannot have been given to
  // the new file.
  EXPECT_NE(inode(file), written);
  EXPECT_EQ(fwtest::ReadBytes(file + ".bak"), first);
  EXPECT_EQ(inode(file + ".bak"), written) << "the previous copy is the old file under a second name";
}

// The main file does not exist here, so the clean-up has to happen even when there is nothing to
// load.
TEST_F(SaveFileTest, LeftOverTemporaryFilesAreRemovedAtLoad) {
  const std::string file = dir.File("xplayerprefs.sav");
  fwtest::WriteBytes(file + ".tmp", Bytes(5, 'x'));
  fwtest::WriteBytes(file + ".bak.tmp", Bytes(5, 'x'));
  XPlayerPrefsSaveModel model;
  model.LoadFromData(dir.path(), "xplayerprefs.sav");
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(file + ".bak.tmp"));
}
