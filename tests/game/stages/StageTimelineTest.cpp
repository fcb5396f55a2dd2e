// Every stage's runner scripts (tests/game/stages/NN/*.txt), each its own test case: played by
// the game binary headless on a fresh data folder, it must pass, and its trace must show what the
// rows of the stage's timeline say, at their times. A stage adds scripts and rows, not code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/KuzaroBinary.h"
#include "support/StageTimeline.h"

namespace fs = std::filesystem;

namespace {
fs::path StagesFolder() { return fs::path(KUZARO_TEST_FIXTURES).parent_path() / "game" / "stages"; }

// One timeline per stage folder, read once.
const kztest::Timeline& TimelineOf(const fs::path& folder, int stageId) {
  // Keyed by folder alone, so the stageId of a folder's first call decides how its timeline is
  // read. References into a std::map survive later insertions, so a caller may hold the result
  // while other folders are added.
  static std::map<fs::path, kztest::Timeline> read;
  auto it = read.find(folder);
  if (it == read.end()) it = read.emplace(folder, kztest::ReadTimeline(folder / "timeline", stageId)).first;
  return it->second;
}

// The parameter carries the script's path and its stage id; the folder of that path is where the
// timeline is looked up.
class StageTimeline : public ::testing::TestWithParam<kztest::StageScript> {};

TEST_P(StageTimeline, Plays) {
  const kztest::StageScript& s = GetParam();
  // Errors in the timeline do not fail this case; AreWellFormedAndNameTheirFoldersScripts reports
  // them.
  const kztest::Timeline& timeline = TimelineOf(s.file.parent_path(), s.stageId);
  kztest::TempDir dir("kuzaro-stage-timeline");
  fs::create_directories(dir.path() / "data");
  const fs::path trace = dir.path() / "run.trace";
  auto run = kztest::RunKuzaro("--data-dir " + kztest::Quote((dir.path() / "data").string()) + " --trace " +
                                   kztest::Quote(trace.string()) + " script " + kztest::Quote(s.file.string()),
                               "", dir.path().string());
  // A failed run ends the case here, so rows are not checked against the trace of a run that went
  // wrong.
  ASSERT_EQ(run.code, 0) << s.file.string() << ":\n" << run.output;
  const auto events = kztest::TraceWatch::FromFile(trace.string());
  // Rows of the folder's other scripts are passed over. A script without rows passes on its exit
  // code alone.
  for (auto& row : timeline.rows)
    if (row.script == s.file.filename().string()) {
      std::string failure = kztest::CheckTimelineRow(events, row);
      EXPECT_TRUE(failure.empty()) << (s.file.parent_path() / "") << failure;
    }
}

std::vector<kztest::StageScript> AllScripts() { return kztest::FindStageScripts(StagesFolder()); }

// The folders are scanned when GoogleTest registers its tests at program start, so a new script
// needs no entry here. CaseName must give each script a unique name that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Stages, StageTimeline, ::testing::ValuesIn(AllScripts()),
                         [](const ::testing::TestParamInfo<kztest::StageScript>& info) { return info.param.CaseName(); });
// Without this, GoogleTest reports a failure of its own when the scan finds no script and the
// suite gets no cases.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageTimeline);

}  // namespace

// Every timeline reads, and every row names a script of its folder (a row that never runs
// would check nothing).
TEST(StageTimelines, AreWellFormedAndNameTheirFoldersScripts) {
  int folders = 0;
  for (auto& dir : fs::directory_iterator(StagesFolder())) {
    if (!dir.is_directory()) continue;
    const std::string name = dir.path().filename().string();
    // Must come before std::stoi below, which throws on a name that does not begin with a number.
    // The casts keep isdigit defined for negative char values.
    ASSERT_TRUE(name.size() == 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                std::isdigit(static_cast<unsigned char>(name[1])))
        << dir.path() << ": a stage folder is named by its two-digit stage id";
    ++folders;
    const kztest::Timeline t = kztest::ReadTimeline(dir.path() / "timeline", std::stoi(name));
    for (auto& e : t.errors) ADD_FAILURE() << dir.path() / "" << e;
    for (auto& row : t.rows)
      EXPECT_TRUE(fs::is_regular_file(dir.path() / row.script))
          << dir.path() / "timeline" << ":" << row.line << ": no script " << row.script << " in the folder";
  }
  // With no stage folders the loop would check nothing and the test would pass.
  EXPECT_GE(folders, 1) << StagesFolder();
}

// The rows themselves: forms that read, forms that are refused, and what a trace bears out.
TEST(StageTimelines, RowsReadAndCheckAsDocumented) {
  kztest::TempDir dir("kuzaro-timeline-rows");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadTimeline opens the file.
  std::ofstream(dir.path() / "timeline") << "# comment\n"
                                            "\n"
                                            "a.txt | mark door > blocker on | 1.5 | anim {stage}/Kuzaro Topple\n"
                                            "a.txt | start | never | {scene}/GameOverDialog\n"
                                            "a.txt | mark door | 2 times | blocker\n"
                                            "a.txt | mark door | 0 | mark door\n"
                                            "a.txt | mark door | later | x\n"
                                            "a.txt | mark door | 1\n"
                                            "../a.txt | start | 1 | x\n"
                                            "a.txt | mark door > | 1 | x\n"
                                            "a.txt | start | 0 times | x\n";
  kztest::Timeline t = kztest::ReadTimeline(dir.path() / "timeline", 7);
  ASSERT_EQ(t.rows.size(), 4u);
  ASSERT_EQ(t.errors.size(), 5u);
  EXPECT_NE(t.errors[0].find("timeline:7: AT \"later\""), std::string::npos) << t.errors[0];
  EXPECT_NE(t.errors[1].find("timeline:8: a row is SCRIPT | FROM | AT | EVENT"), std::string::npos) << t.errors[1];
  EXPECT_NE(t.errors[2].find("timeline:9: SCRIPT"), std::string::npos) << t.errors[2];
  EXPECT_NE(t.errors[3].find("timeline:10: FROM has an empty link"), std::string::npos) << t.errors[3];
  EXPECT_NE(t.errors[4].find("timeline:11: AT \"0 times\""), std::string::npos) << t.errors[4];
  // Stage id 7 becomes the two-digit Stage07 in the expanded {stage} path.
  EXPECT_EQ(t.rows[0].event, "anim Stage/StageSceneController/StageView/StageRoot/Stage07/Kuzaro Topple");
  EXPECT_EQ(t.rows[0].from, (std::vector<std::string>{"mark door", "blocker on"}));
  EXPECT_EQ(t.rows[1].event, "Stage/StageSceneController/GameOverDialog");

  const auto trace = kztest::TraceWatch::FromText(
      "T=1.000 blocker on\n"
      "T=2.000 mark door\n"
      "T=2.033 blocker on\n"
      "T=3.533 anim Stage/StageSceneController/StageView/StageRoot/Stage07/Kuzaro Topple\n"
      "T=4.000 blocker off\n");
  // The blocker at 1.000 precedes the door mark, so the chain goes 2.000, then 2.033, and 1.5 s
  // later is 3.533, the time of the anim line.
  EXPECT_EQ(kztest::CheckTimelineRow(trace, t.rows[0]), "");
  EXPECT_EQ(kztest::CheckTimelineRow(trace, t.rows[1]), "");
  // Counting starts at the mark: "blocker" matches the lines at 2.033 and 4.000, not the one at
  // 1.000.
  EXPECT_EQ(kztest::CheckTimelineRow(trace, t.rows[2]), "");
  // The FROM line itself can be the event, found 0 s after itself.
  EXPECT_EQ(kztest::CheckTimelineRow(trace, t.rows[3]), "");

  // The same rows against traces that must not bear them out.
  const auto late = kztest::TraceWatch::FromText(
      "T=2.000 mark door\nT=2.033 blocker on\nT=3.550 anim Stage/StageSceneController/StageView/StageRoot/Stage07/Kuzaro Topple\n"
      "T=3.600 show Stage/StageSceneController/GameOverDialog\n");
  // 3.550 - 2.033 = 1.517 s, so being 0.017 s past the expected 1.5 is already a failure.
  EXPECT_NE(kztest::CheckTimelineRow(late, t.rows[0]).find("found at 1.517 s"), std::string::npos)
      << kztest::CheckTimelineRow(late, t.rows[0]);
  EXPECT_NE(kztest::CheckTimelineRow(late, t.rows[1]).find("expected never"), std::string::npos);
  EXPECT_NE(kztest::CheckTimelineRow(late, t.rows[2]).find("found 1"), std::string::npos);
  const auto noDoor = kztest::TraceWatch::FromText("T=1.000 blocker on\n");
  // A FROM that never occurs is a failure, not a row with nothing to check.
  EXPECT_NE(kztest::CheckTimelineRow(noDoor, t.rows[0]).find("no trace line with \"mark door\""), std::string::npos);
}
