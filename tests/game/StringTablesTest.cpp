// The four string tables: every interface id and every hint id in every language, the tables
// up to date with their sources, and the generator's refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/defs/LocalizeConsts.h"
#include "game/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {
// Two parent_path calls climb from the fixtures folder to the source root, so KUZARO_TEST_FIXTURES
// must carry no trailing slash: for a path ending in one, the first call would strip only the
// slash and the root would come out one level too deep.
const fs::path kSource = fs::path(KUZARO_TEST_FIXTURES).parent_path().parent_path();
const fs::path kTables = fs::path(shelltest::GameAssets()) / "Resources" / "ScriptableObjects";
const fs::path kFixtures = fs::path(KUZARO_TEST_FIXTURES) / "game" / "strings";

// The code stays -1 if the process could not be started and becomes -1 if it did not exit by
// itself, so neither case can pass for the 0 or 1 the tests expect.
struct GenResult {
  int code = -1;
  std::string output;
};
GenResult Generator(const std::string& args) {
  // popen captures standard output alone, so 2>&1 is what brings error messages into the text the
  // refusal tests search. args goes into the shell command as it is; callers quote their own
  // paths.
  std::string cmd = "python3 '" + (kSource / "tools" / "gen_strings.py").string() + "' " + args + " 2>&1";
  GenResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  // The pipe is read to its end before pclose, so a long report can't leave the generator blocked
  // on a full pipe.
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A missing file leaves the stream failed and parse throws on it, so the test ends with an
// exception instead of going on with an empty table.
nlohmann::json Table(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// Hint ids by stage: the number of hints of stages 1 to 20.
std::vector<std::string> HintIds() {
  // The counts add up to 48, the total checked below. The entry for stage 8 is 3, which yields
  // HINT_STAGE8_0 to HINT_STAGE8_2.
  const int counts[20] = {1, 2, 2, 2, 2, 2, 2, 3, 2, 2, 3, 3, 3, 3, 3, 2, 3, 2, 3, 3};
  std::vector<std::string> ids;
  for (int s = 0; s < 20; ++s)
    for (int i = 0; i < counts[s]; ++i) ids.push_back("HINT_STAGE" + std::to_string(s + 1) + "_" + std::to_string(i));
  return ids;
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep runs side by side, and the tests within one run, out
    // of each other's output.
    out_ = fs::temp_directory_path() / ("kuzaro-strings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out_);
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(out_, ec);
  }
  GenResult On(const std::string& folder) {
    return Generator("--sources '" + (kFixtures / folder).string() + "' --out '" + out_.string() + "'");
  }
  fs::path out_;
};
}  // namespace

TEST(StringTables, HoldEveryInterfaceIdAndEveryHintIdInAllFourLanguages) {
  auto ids = HintIds();
  EXPECT_EQ(ids.size(), 48u);
  for (const char* id : LocalizeTextConsts::All) ids.push_back(id);
  for (const char* lang : {"Ja", "En", "ZhCN", "ZhTW"}) {
    auto table = Table(kTables / ("loc_" + std::string(lang) + ".json"));
    for (auto& id : ids) {
      // The assertion has to come before table[id]: on a non-const json object, operator[] inserts
      // a null for an absent key.
      ASSERT_TRUE(table.contains(id)) << lang << " lacks " << id;
      EXPECT_TRUE(table[id].is_string() && !table[id].get<std::string>().empty()) << lang << " " << id;
    }
  }
}

TEST(StringTables, AreUpToDateWithTheirSources) {
  // No source or output folder is passed, so the generator checks against its own defaults rather
  // than the fixtures.
  GenResult r = Generator("--check");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(StringTables, SpeakEachLanguage) {
  EXPECT_EQ(Table(kTables / "loc_Ja.json")["START_TEXT"], "スタート");
  EXPECT_EQ(Table(kTables / "loc_En.json")["START_TEXT"], "Start");
  // The Chinese tables are compared on a text whose characters differ (锁 against 鎖), so two
  // swapped tables would fail here.
  EXPECT_EQ(Table(kTables / "loc_ZhCN.json")["COMMPN_ITEM_LOCK_TEXT"], "锁住了。");
  EXPECT_EQ(Table(kTables / "loc_ZhTW.json")["COMMPN_ITEM_LOCK_TEXT"], "鎖住了。");
}

TEST_F(GeneratorTest, RefusesAnIdDefinedTwice) {
  GenResult r = On("duplicate");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("duplicate id START_TEXT in a.json and b.json"), std::string::npos) << r.output;
  // A refusal must also leave no table behind.
  EXPECT_FALSE(fs::exists(out_ / "loc_Ja.json"));
}

TEST_F(GeneratorTest, RefusesAnEntryWithoutAllFourLanguages) {
  GenResult r = On("missing");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("a.json: START_TEXT: missing language ZhTW"), std::string::npos) << r.output;
}

TEST_F(GeneratorTest, AStagesOwnTextReplacesThePlaceholder) {
  GenResult r = On("placeholder");
  // Asserted because the tables read next exist only after a successful run.
  ASSERT_EQ(r.code, 0) << r.output;
  auto en = Table(out_ / "loc_En.json");
  EXPECT_EQ(en["HINT_STAGE1_0"], "Look in the room on the right.");
  EXPECT_EQ(en["HINT_STAGE2_0"], "On its way");
  EXPECT_EQ(Table(out_ / "loc_ZhTW.json")["HINT_STAGE1_0"], "看看右邊的房間。");
  EXPECT_NE(r.output.find("1 placeholders"), std::string::npos) << r.output;
}
