#include <gtest/gtest.h>

#include <filesystem>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "platform/device/Application.h"
#include "platform/storage/SaveStore.h"
#include "support/EngineFixture.h"

using namespace kz;
namespace fs = std::filesystem;

namespace {
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps tests apart when they run in parallel processes. The same seed and name
    // can come back in a later run, which is why whatever is there is removed first.
    dir = fs::temp_directory_path() / ("kuzaro-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    SaveStore::Reload();
  }
  void TearDown() override {
    SaveStore::Reload();
    fs::remove_all(dir);
  }
  fs::path dir;
  kztest::LogCapture log;
};
}  // namespace

TEST_F(SaveStoreTest, ValuesReadBackExactlyAcrossRuns) {
  SaveStore::Save("StageId", 7);
  SaveStore::Save("CheckOpening", true);
  SaveStore::Save("Localize", std::string("TChinese"));
  SaveStore::Save("HintOpen", std::string("{\"a\":\"\\n\u3042\"}"));
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 7);
  EXPECT_EQ(SaveStore::LoadBool("CheckOpening"), true);
  EXPECT_EQ(SaveStore::LoadString("Localize"), "TChinese");
  EXPECT_EQ(SaveStore::LoadString("HintOpen"), "{\"a\":\"\\n\u3042\"}");
  EXPECT_FALSE(SaveStore::Exists("ClearStageId"));
  EXPECT_EQ(SaveStore::LoadInt("Localize"), std::nullopt);  // another type reads as none
  EXPECT_EQ(SaveStore::TypeOf("StageId"), "int");
  EXPECT_EQ(SaveStore::TypeOf("CheckOpening"), "bool");
  EXPECT_EQ(SaveStore::TypeOf("Localize"), "string");
  EXPECT_EQ(SaveStore::TypeOf("ClearStageId"), std::nullopt);
  SaveStore::Delete("StageId");
  SaveStore::Reload();
  EXPECT_FALSE(SaveStore::Exists("StageId"));
}

TEST_F(SaveStoreTest, AFileCutInHalfIsReportedAndThePreviousGoodCopyIsRead) {
  SaveStore::Save("ClearStageId", 5);
  SaveStore::Save("StageId", 6);  // the copy before this write holds ClearStageId only
  SaveStore::Flush();
  std::string path = SaveStore::FilePath(), text;
  ASSERT_TRUE(AtomicFile::Read(path, text));
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text.substr(0, text.size() / 2);
  }
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), 5);
  EXPECT_TRUE(log.Contains("is damaged; reading the previous copy"));
}

TEST_F(SaveStoreTest, BothCopiesDamagedStartsEmptyWithoutCrashing) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Reload opens it.
  std::ofstream(SaveStore::FilePath()) << "{\"x\": ";
  std::ofstream(SaveStore::FilePath() + ".bak") << "garbage";
  SaveStore::Reload();
  EXPECT_FALSE(SaveStore::Exists("x"));
  EXPECT_TRUE(log.Contains("damaged too; starting empty"));
  SaveStore::Save("StageId", 1);  // and it can be written again
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 1);
}

TEST_F(SaveStoreTest, AFailedWriteLeavesTheGoodFile) {
  SaveStore::Save("StageId", 3);
  SaveStore::Flush();
  // A directory where the temporary file must go makes the write fail.
  fs::create_directories(SaveStore::FilePath() + ".tmp");
  SaveStore::Save("StageId", 4);
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 3);
  EXPECT_TRUE(log.Contains("Cannot write"));
}

TEST_F(SaveStoreTest, OneUnreadableEntryCostsOnlyThatKey) {
  // The first entry has the expected type and value pair, the second is a bare string. The file
  // parses as a whole, so the backup is not involved and only the second entry is dropped.
  std::ofstream(SaveStore::FilePath()) << R"({"ClearStageId": {"type": "int", "value": 7}, "Localize": "English"})";
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), 7);
  EXPECT_FALSE(SaveStore::Exists("Localize"));
  EXPECT_TRUE(log.Contains("key \"Localize\" is not readable and is left out"));
}

TEST_F(SaveStoreTest, ADamagedFileNeverReplacesTheGoodCopy) {
  SaveStore::Save("ClearStageId", 5);
  SaveStore::Save("StageId", 6);  // save.json.bak now holds ClearStageId 5
  SaveStore::Flush();
  std::ofstream(SaveStore::FilePath(), std::ios::trunc) << "{ garbage";
  SaveStore::Reload();
  SaveStore::Save("Localize", std::string("English"));  // the first write after reading the copy
  SaveStore::Flush();
  std::string bak;
  ASSERT_TRUE(AtomicFile::Read(SaveStore::FilePath() + ".bak", bak));
  EXPECT_NE(bak.find("ClearStageId"), std::string::npos) << bak;
  EXPECT_TRUE(fs::exists(SaveStore::FilePath() + ".damaged"));
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), 5);
  EXPECT_EQ(SaveStore::LoadString("Localize"), "English");
}

TEST_F(SaveStoreTest, ThePreviousCopyIsReplacedWholeByARenameNeverRewrittenInPlace) {
  SaveStore::Save("ClearStageId", 1);
  SaveStore::Save("ClearStageId", 2);
  SaveStore::Flush();
  const fs::path bak = SaveStore::FilePath() + ".bak";
  ASSERT_TRUE(fs::exists(bak));
  struct stat before {};
  ASSERT_EQ(::stat(bak.c_str(), &before), 0);
  std::string main;
  ASSERT_TRUE(AtomicFile::Read(SaveStore::FilePath(), main));
  SaveStore::Save("ClearStageId", 3);
  SaveStore::Flush();
  struct stat after {};
  ASSERT_EQ(::stat(bak.c_str(), &after), 0);
  // A new file took the old one's name: at no moment was the copy half written.
  EXPECT_NE(before.st_ino, after.st_ino);
  std::string copy;
  ASSERT_TRUE(AtomicFile::Read(bak.string(), copy));
  EXPECT_EQ(copy, main);
  EXPECT_FALSE(fs::exists(bak.string() + ".tmp"));
}

TEST_F(SaveStoreTest, LeftOverTemporaryFilesAreRemovedAtTheNextStart) {
  SaveStore::Save("StageId", 4);
  SaveStore::Flush();
  std::ofstream(SaveStore::FilePath() + ".tmp") << "{\"StageId\":";
  std::ofstream(SaveStore::FilePath() + ".bak.tmp") << "{";
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 4);
  EXPECT_FALSE(fs::exists(SaveStore::FilePath() + ".tmp"));
  EXPECT_FALSE(fs::exists(SaveStore::FilePath() + ".bak.tmp"));
}

TEST_F(SaveStoreTest, AnIntIsReadOnlyWhenItIsAWholeNumberThatFits) {
  // 2147483647 is the largest 32-bit int; one more must read as none and not wrap to a negative
  // number. The same holds one below the minimum, -2147483648. 1e10 is whole but too large, and
  // 1.5 must not be cut to 1.
  struct Case {
    const char* value;
    std::optional<int> read;
  } cases[] = {{"7", 7},           {"-5", -5},           {"2147483647", 2147483647}, {"2147483648", std::nullopt},
               {"-2147483649", std::nullopt}, {"1e10", std::nullopt}, {"1.5", std::nullopt}, {"\"3\"", std::nullopt},
               {"true", std::nullopt}};
  for (const Case& c : cases) {
    // The value is spliced in as raw JSON while the declared type stays "int", so the quoted 3 and
    // true test a value that contradicts its type.
    std::ofstream(SaveStore::FilePath(), std::ios::trunc) << R"({"StageId":{"type":"int","value":)" << c.value << "}}";
    SaveStore::Reload();
    EXPECT_EQ(SaveStore::LoadInt("StageId"), c.read) << c.value;
  }
}

TEST_F(SaveStoreTest, SavesReachTheDiskInTheOrderTheyWereMadeAndTheFileIsWholeAtEveryMoment) {
  constexpr int kSaves = 60;
  SaveStore::Save("ClearStageId", 0);
  SaveStore::Flush();
  std::atomic<bool> done{false};
  std::vector<int> seen;
  int unreadable = 0;
  // Another reader of the folder, as the next start would be at any moment.
  std::thread reader([&] {
    while (!done) {
      std::string text;
      if (!AtomicFile::Read(SaveStore::FilePath(), text)) continue;
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (!j.is_object() || !j.contains("ClearStageId")) {
        ++unreadable;
        continue;
      }
      const int v = j["ClearStageId"]["value"].get<int>();
      if (seen.empty() || seen.back() != v) seen.push_back(v);
    }
  });
  for (int i = 1; i <= kSaves; ++i) {
    SaveStore::Save("ClearStageId", i);
    EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), i);  // in memory at once, whatever the disk does
  }
  SaveStore::Flush();
  done = true;
  reader.join();
  EXPECT_EQ(unreadable, 0);
  ASSERT_FALSE(seen.empty());
  for (size_t k = 1; k < seen.size(); ++k) EXPECT_LT(seen[k - 1], seen[k]) << "the file went back at " << k;
  // After Flush the file is the last save; the copy is an earlier one, never a later one.
  std::string text, bak;
  ASSERT_TRUE(AtomicFile::Read(SaveStore::FilePath(), text));
  EXPECT_EQ(nlohmann::json::parse(text)["ClearStageId"]["value"], kSaves);
  ASSERT_TRUE(AtomicFile::Read(SaveStore::FilePath() + ".bak", bak));
  EXPECT_LT(nlohmann::json::parse(bak)["ClearStageId"]["value"].get<int>(), kSaves);
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), kSaves);
}

TEST_F(SaveStoreTest, AFailedBackgroundWriteIsLoggedAndTheNextSaveWritesAgain) {
  SaveStore::Save("StageId", 3);
  SaveStore::Flush();
  fs::create_directories(SaveStore::FilePath() + ".tmp");
  SaveStore::Save("StageId", 4);
  SaveStore::Flush();
  EXPECT_TRUE(log.Contains("Cannot write"));
  fs::remove_all(SaveStore::FilePath() + ".tmp");
  SaveStore::Save("StageId", 5);
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 5);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsKeptWithReplacementCharactersAndTheStoreGoesOn) {
  SaveStore::Save("StageId", 3);
  EXPECT_NO_THROW(SaveStore::Save("HintOpen", std::string("ab\xff" "c")));
  EXPECT_NO_THROW(SaveStore::Save(std::string("Key\xc3"), 1));
  EXPECT_TRUE(log.Contains("is not UTF-8 text; it is kept with U+FFFD in place of the broken bytes"));
  EXPECT_EQ(SaveStore::LoadString("HintOpen"), "ab\uFFFD" "c");
  SaveStore::Save("ClearStageId", 2);  // the store still writes
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 3);
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), 2);
  EXPECT_EQ(SaveStore::LoadString("HintOpen"), "ab\uFFFD" "c");
  EXPECT_EQ(SaveStore::LoadInt("Key\uFFFD"), 1);
  EXPECT_EQ(SaveStore::LoadInt(std::string("Key\xc3")), 1);  // asked as it was saved
  EXPECT_TRUE(SaveStore::Exists(std::string("Key\xc3")));
}

TEST_F(SaveStoreTest, AForkedChildWritesItsOwnSavesWithoutTheParentsWriterThread) {
  SaveStore::Save("ClearStageId", 1);  // the parent's writer thread is running
  SaveStore::Flush();
  EXPECT_EXIT(
      {
        SaveStore::Save("StageId", 9);
        SaveStore::Flush();
        SaveStore::Reload();
        std::exit(SaveStore::LoadInt("StageId") == 9 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  SaveStore::Reload();
  EXPECT_EQ(SaveStore::LoadInt("StageId"), 9);
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId"), 1);
}
