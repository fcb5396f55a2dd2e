// The sound player loads its effects by name from "Sounds/SE/", and a missing or
// unreadable clip fails silently at play time (nothing sounds, nothing is logged).
// These checks catch that at build time instead: every name of the clip tables must
// ship as a PCM WAV file the mixer can play, and so must the scenes' music.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifndef KUZARO_SOURCE_ASSETS
#error "KUZARO_SOURCE_ASSETS must name the assets folder"
#endif

namespace {

// Judges the sound files on disk with its own small WAV parser. Names from kClipTable become paths
// in SoundPath, ReadFile loads the bytes, and ParseWav checks the chunks and measures the length.
// ExpectPlayableWav joins these steps and adds a range of seconds. A further test compares whole
// file contents to find one sound stored under two names. Since the parser decides what counts as
// playable, the last tests try it on small files from MakeWav, some of them damaged on purpose.
struct ClipEntry {
  // Category, index and member only label a failure message; the clip name alone chooses the file.
  const char* category;
  int index;
  const char* member;
  const char* clip;  // empty: the entry plays nothing
};

// The sound player's clip tables, row for row.
constexpr ClipEntry kClipTable[] = {
    {"Common", 0, "StageSelect", "button63"},
    {"Common", 1, "ButtonClick", "button65"},
    {"Common", 2, "ItemGet", "button26"},
    {"Common", 3, "BadEnd", ""},
    {"Common", 4, "StageClear", ""},
    {"Common", 5, "RefrigeratorOpen", "sei_ge_todana_op01"},
    {"Common", 6, "RefrigeratorClose", "sei_ge_todana_cl01"},
    {"Common", 7, "WinodwShelfOpen", "sei_ge_todana_op01"},
    {"Common", 8, "WinodwShelfClose", "sei_ge_todana_cl01"},
    {"Common", 9, "DoorOpen", "door-cl01"},
    {"Common", 10, "DoorGacha", "door_gacha"},
    {"Common", 11, "BrotherAttack", "enemy-advent1"},
    {"Start", 0, "Chaimu", "sei_ge_chaimu08"},
    {"Stage1", 0, "KuzaroSlip", "button10"},
    {"Stage2", 0, "KuzaroDigHoll", "sei_ge_zaku01"},
    {"Stage2", 1, "KuzaroDropHoll", "hyun1"},
    {"Stage4", 0, "EatBanana", "Motion-Eating01-1"},
    {"Stage4", 1, "TvSwitch", "sei_ge_otosu_dosa02"},
    {"Stage4", 2, "SlideBanana", "button10"},
    {"Stage5", 0, "Cracker", "sei_ge_kurakka01"},
    {"Stage5", 1, "FireExtinguisherRemove", "sei_ge_door_rock01"},
    {"Stage5", 2, "FireExtinguisherAction", "sen_mi_b_raifuru"},
    {"Stage6", 0, "Ranpe", "magic05"},
    {"Stage6", 1, "MagicRefrect", "aura"},
    {"Stage6", 2, "MagicAction", "ta_ta_howan"},
    {"Stage7", 0, "Conch", "sen_ka_heirappa04"},
    {"Stage8", 0, "TakeAway", "ta_ta_byun01"},
    {"Stage8", 1, "Rappa", "sen_ka_heirappa01"},
    {"Stage11", 0, "CatJump", "Motion-Pop09-1"},
    {"Stage11", 1, "CatJumpDoorOpen", "door-cl01"},
    {"Stage12", 0, "CrowAttacked", "crows1"},
    {"Stage12", 1, "Wrench", "wrench"},
    {"Stage12", 2, "GrillOpen", "grill_open"},
    {"Stage13", 0, "EatApple", "Motion-Eating01-1"},
    {"Stage13", 1, "BatWood", "Onmtp-Pop02-1"},
    {"Stage13", 2, "KuzaroDrop", "sei_ge_otosu_dosa02"},
    {"Stage14", 0, "MusicBox", "ta_ge_harp01"},
    {"Stage14", 1, "Mask", "ta_ta_doron01"},
    {"Stage15", 0, "WindowFrame", "sei_ge_door_rock01"},
    {"Stage15", 1, "JumpIn", "Onmtp-Impact06-1"},
    {"Stage16", 0, "Range", "meka_ge_renji_chin01"},
    {"Stage16", 1, "Burn", "burn"},
    {"Stage16", 2, "WindBlow", "wind_blow"},
    {"Stage16", 3, "Sun", "ta_noise"},
    {"Stage17", 0, "MirrorRemove", "sei_ge_door_rock01"},
    {"Stage17", 1, "Stone", "sen_ge_pokapoka02"},
    {"Stage17", 2, "Chocorate", "meka_ge_gate02"},
    {"Stage17", 3, "Mirror1", "swords01"},
    {"Stage17", 4, "Mirror2", "swords02"},
    {"Stage17", 5, "Mirror3", "swords03"},
    {"Stage18", 0, "CatBig", "magic05"},
    {"Stage18", 1, "CatThreat", "cat_threat"},
    {"Stage18", 2, "CatToKuzaro", "magic05"},
    {"Stage19", 0, "FrameDrop", "sei_ge_door_rock01"},
    {"Stage19", 1, "WallKick", "sen_ge_panchi12"},
    {"Stage20", 0, "Knife", "Knife"},
    {"Stage20", 1, "Robot", "Robot"},
    {"Stage20", 2, "SafeBoxOpen", "sei_ge_door_rock01"},
};

struct WavInfo {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  // Counts frames, not single samples: in 16-bit stereo one frame is 4 bytes and holds a sample
  // for each channel.
  uint32_t frames = 0;

  // A default-constructed value has rate 0 and gives 0 seconds, not a division by zero.
  double Seconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads the low byte first: 0x22 0x56 gives 0x5622, which is 22050. The cast to uint8_t comes
// first because char may be signed, and a byte such as 0xff would then fill the upper bits. The
// caller must make sure that at + 1 is inside the string.
uint16_t ReadU16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t ReadU32(const std::string& b, size_t at) {
  // The upper half is widened to 32 bits before the shift; as a plain int it could be shifted into
  // the sign bit.
  return static_cast<uint32_t>(ReadU16(b, at)) | static_cast<uint32_t>(ReadU16(b, at + 2)) << 16;
}

// Walks the RIFF chunks the way a strict loader would; on failure `why` says what is wrong.
std::optional<WavInfo> ParseWav(const std::string& bytes, std::string& why) {
  // The size test comes first, so the header reads below stay inside the string.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    why = "no RIFF/WAVE header";
    return std::nullopt;
  }
  // The RIFF size leaves out the first 8 bytes of the file. The sum is made in 64 bits, because a
  // size near the 32-bit limit would wrap to a small number. Bytes beyond this end are ignored.
  const uint64_t riffEnd = 8ull + ReadU32(bytes, 4);
  if (riffEnd > bytes.size()) {
    why = "file shorter than its RIFF size";
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false;
  uint16_t blockAlign = 0;
  // A chunk header needs 8 bytes, so a shorter remainder ends the walk and is not read.
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = ReadU32(bytes, at + 4);
    const uint64_t body = at + 8;
    // `body` is 64 bits wide, so even the largest chunk size cannot wrap the sum and slip past
    // this check.
    if (body + size > riffEnd) {
      why = "chunk '" + id + "' runs past the end";
      return std::nullopt;
    }
    if (id == "fmt ") {
      // The fields read below take up 16 bytes. A longer chunk is accepted and its extra bytes are
      // stepped over.
      if (size < 16) {
        why = "fmt chunk too short";
        return std::nullopt;
      }
      info.formatTag = ReadU16(bytes, body);
      info.channels = ReadU16(bytes, body + 2);
      info.sampleRate = ReadU32(bytes, body + 4);
      const uint32_t byteRate = ReadU32(bytes, body + 8);
      blockAlign = ReadU16(bytes, body + 12);
      info.bitsPerSample = ReadU16(bytes, body + 14);
      if (info.formatTag != 1) {
        why = "not PCM (format tag " + std::to_string(info.formatTag) + ")";
        return std::nullopt;
      }
      const bool bitsOk = info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                          info.bitsPerSample == 24 || info.bitsPerSample == 32;
      // The fields must agree: mono 16-bit at 22050 Hz needs a block align of 1 * 2 = 2 and a byte
      // rate of 44100. Refusing zero channels also keeps blockAlign above zero for the division in
      // the data branch.
      if (info.channels == 0 || info.sampleRate == 0 || !bitsOk ||
          blockAlign != info.channels * (info.bitsPerSample / 8) ||
          byteRate != info.sampleRate * blockAlign) {
        why = "inconsistent fmt chunk";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data") {
      // The frame size is known only after the fmt chunk, so data that comes first cannot be
      // measured.
      if (!haveFormat) {
        why = "data chunk before fmt chunk";
        return std::nullopt;
      }
      // With a block align of 2, 200 bytes are 100 frames, while 201 would leave half a frame.
      if (size == 0 || size % blockAlign != 0) {
        why = "data chunk empty or not whole frames";
        return std::nullopt;
      }
      info.frames = size / blockAlign;
      // The first data chunk ends the walk; what follows it is not examined.
      return info;
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  why = haveFormat ? "no data chunk" : "no fmt chunk";
  return std::nullopt;
}

// Gives nullopt only if the file cannot be opened. An empty file gives an empty string, which
// ParseWav then refuses. Binary mode keeps the bytes unchanged on platforms that translate line
// ends.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SoundPath(const std::string& folder, const std::string& name) {
  return std::string(KUZARO_SOURCE_ASSETS) + "/Resources/Sounds/" + folder + "/" + name + ".wav";
}

// Loads and parses one sound and checks its length; reports failures against `path`.
void ExpectPlayableWav(const std::string& path, double minSeconds, double maxSeconds) {
  const auto bytes = ReadFile(path);
  // A failed ASSERT leaves only this function, so the calling loop goes on to the next sound.
  // ASSERT also needs a function that returns void.
  ASSERT_TRUE(bytes.has_value()) << "missing sound file " << path;
  std::string why;
  const auto info = ParseWav(*bytes, why);
  ASSERT_TRUE(info.has_value()) << path << ": " << why;
  EXPECT_GE(info->Seconds(), minSeconds) << path;
  EXPECT_LE(info->Seconds(), maxSeconds) << path;
}

TEST(SoundAssets, EveryClipOfTheTablesIsAPlayableWav) {
  int checked = 0;
  for (const ClipEntry& e : kClipTable) {
    if (*e.clip == '\0') continue;
    SCOPED_TRACE(std::string(e.category) + " " + std::to_string(e.index) + " " + e.member);
    ExpectPlayableWav(SoundPath("SE", e.clip), 0.05, 20.0);
    ++checked;
  }
  EXPECT_EQ(checked, 56);  // guards the copied table: 58 rows, Common 3 and 4 play nothing
}

// Rows that share a clip name share the sound on purpose; different names must not be
// the same file copied, or the game would lose a sound it is meant to have.
TEST(SoundAssets, DifferentClipNamesAreDifferentSounds) {
  std::map<std::string, std::string> nameByContent;
  std::set<std::string> seen;
  for (const ClipEntry& e : kClipTable) {
    // Empty names are skipped before the insert, so they never enter `seen`. A name that is
    // already there fails the insert and is not read again.
    if (*e.clip == '\0' || !seen.insert(e.clip).second) continue;
    const auto bytes = ReadFile(SoundPath("SE", e.clip));
    if (!bytes) continue;  // reported by the test above
    // The whole file content is the key. If it is already present, emplace keeps the earlier entry
    // and `it` gives the name it was first seen under.
    const auto [it, inserted] = nameByContent.emplace(*bytes, e.clip);
    EXPECT_TRUE(inserted) << e.clip << " is a copy of " << it->second;
  }
  // The 56 rows that play something include 12 repeats of a name used earlier, which leaves 44.
  EXPECT_EQ(seen.size(), 44u);
}

TEST(SoundAssets, SceneMusicIsPresentAndLoopsAreOfLoopLength) {
  // This one is held to the same range as an effect, while the loops below must last from 8 to 16
  // seconds.
  ExpectPlayableWav(SoundPath("BGM", "start"), 0.05, 20.0);
  for (const char* loop : {"top", "stage", "ending"}) {
    SCOPED_TRACE(loop);
    ExpectPlayableWav(SoundPath("BGM", loop), 8.0, 16.0);
  }
}

// A minimal valid file: 22050 Hz mono 16-bit, `frames` silent frames, an optional
// chunk placed between fmt and data.
std::string MakeWav(uint32_t frames, const std::string& extraChunk = "") {
  auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
  // Writes the low half before the high half, the order ReadU32 expects.
  auto u32 = [&](uint32_t v) { return u16(uint16_t(v & 0xffff)) + u16(uint16_t(v >> 16)); };
  const std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
  // Two bytes per frame make the size even, so this chunk never needs a pad byte.
  const std::string data = "data" + u32(frames * 2) + std::string(frames * 2, '\0');
  const std::string body = "WAVE" + fmt + extraChunk + data;
  // The RIFF size counts from "WAVE" on: for 100 frames that is 4 + 24 + 208 = 236, in a file of
  // 244 bytes.
  return "RIFF" + u32(uint32_t(body.size())) + body;
}

// Overwrites two bytes in place, low byte first. The length does not change, so the RIFF size
// still fits and only the chosen field is wrong.
void Poke16(std::string& b, size_t at, uint16_t v) {
  b[at] = char(v & 0xff);
  b[at + 1] = char(v >> 8);
}

TEST(SoundAssetsWavCheck, ReadsFormatAndLengthSkippingOtherChunks) {
  // An odd-sized chunk is followed by a pad byte that the walk must step over.
  const std::string odd = std::string("LIST") + std::string{5, 0, 0, 0} + "abcde" + std::string(1, '\0');
  std::string why;
  // 2205 frames at 22050 Hz last 0.1 seconds. If the pad byte were not skipped, the next chunk id
  // would start one byte early and "data" would not be recognized.
  const auto info = ParseWav(MakeWav(2205, odd), why);
  ASSERT_TRUE(info.has_value()) << why;
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->sampleRate, 22050u);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->frames, 2205u);
  EXPECT_DOUBLE_EQ(info->Seconds(), 0.1);
}

TEST(SoundAssetsWavCheck, RejectsDamagedFiles) {
  const std::string good = MakeWav(100);
  std::string notRiff = good;
  notRiff.replace(0, 4, "RIFX");
  std::string notWave = good;
  notWave.replace(8, 4, "AVI ");
  std::string adpcm = good;
  // Offset 20 is the format tag: 12 bytes of file header, then 8 bytes of chunk header.
  Poke16(adpcm, 20, 2);
  std::string badAlign = good;
  // Offset 32 is the block align; 4 contradicts the 2 that mono 16-bit needs.
  Poke16(badAlign, 32, 4);
  // 36 bytes are the file header and the fmt chunk. The RIFF size is set to 36 - 8 = 28 to match,
  // or the file would be refused as too short before the missing data chunk was noticed.
  std::string noData = good.substr(0, 36);
  noData.replace(4, 4, std::string{28, 0, 0, 0});
  std::string overrun = good;
  // Offset 40 is the lowest byte of the data size. It changes from 200 to 255, but only 200 bytes
  // follow.
  overrun[40] = char(0xff);  // data size now larger than the file holds

  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty file", "", "no RIFF/WAVE header"},
      {"wrong magic", notRiff, "no RIFF/WAVE header"},
      {"not WAVE", notWave, "no RIFF/WAVE header"},
      {"truncated", good.substr(0, good.size() - 10), "shorter than its RIFF size"},
      {"compressed", adpcm, "not PCM"},
      {"block align disagrees", badAlign, "inconsistent fmt"},
      {"no samples", MakeWav(0), "data chunk empty"},
      {"no data chunk", noData, "no data chunk"},
      {"data runs past the end", overrun, "runs past the end"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseWav(c.bytes, why).has_value()) << c.what;
    // Checking the reason as well shows that each file was refused by the intended check and not
    // by an earlier one.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
