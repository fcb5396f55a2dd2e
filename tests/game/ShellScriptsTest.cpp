// The runner scripts of tests/game/scripts, played by the game binary headless, each on a fresh
// data folder (or, for a second start, on the folder the first one left).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/KuzaroBinary.h"

namespace {
using kztest::RunResult;

// Each test starts the game as a separate process and judges it from outside, by exit code and
// collected output: 0 for a script that held, 1 for one that failed. RunScript builds the command
// line and ExpectPasses adds the check for success, while tests that need further options call
// RunKuzaro themselves. What links two runs is the data folder. The fixture is built anew for each
// test, so runs inside one test share dir_ and can build on each other.
RunResult RunScript(const std::string& script, const std::filesystem::path& dataDir) {
  const std::string dir = std::string(KUZARO_TEST_FIXTURES) + "/../game/scripts/";
  return kztest::RunKuzaro("script " + kztest::Quote(dir + script) + " --data-dir " + kztest::Quote(dataDir.string()));
}

class ShellScriptsTest : public ::testing::Test {
 protected:
  // The runner's own failure line names the script line; the log around it helps too.
  void ExpectPasses(const std::string& script) {
    RunResult r = RunScript(script, dir_.path());
    // Not fatal, so FirstRunThenSecondRun still plays its second script after a failed first one
    // and reports both.
    EXPECT_EQ(r.code, 0) << script << ":\n" << r.output;
  }
  kztest::TempDir dir_{"kuzaro-shell-script"};
};
}  // namespace

TEST_F(ShellScriptsTest, FirstRunThenSecondRun) {
  ExpectPasses("first_run.txt");
  // Needs the call above: it reads what first_run.txt left in dir_.
  ExpectPasses("second_run.txt");
}

TEST_F(ShellScriptsTest, TheOpeningRingsTheDoorbellWhenKuzaroReachesTheDoor) {
  const std::string trace = (dir_.path() / "trace.txt").string();
  const std::string dir = std::string(KUZARO_TEST_FIXTURES) + "/../game/scripts/";
  RunResult r = kztest::RunKuzaro("--trace " + kztest::Quote(trace) + " script " + kztest::Quote(dir + "first_run.txt") +
                                  " --data-dir " + kztest::Quote(dir_.path().string()));
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(trace);
  std::string line, opened, rang;
  while (std::getline(in, line)) {
    // The empty() guards keep the first match only, so a later replay cannot shift the measured
    // gap.
    if (opened.empty() && line.find("anim Start/Canvas/StartAnimation Start") != std::string::npos) opened = line;
    if (rang.empty() && line.find("play Sounds/SE/sei_ge_chaimu08") != std::string::npos) rang = line;
  }
  // Must stop the test here: on an empty line find gives npos, npos + 1 wraps to 0, and std::stod
  // of the empty string would throw.
  ASSERT_FALSE(rang.empty()) << "the chime is never played";
  ASSERT_FALSE(opened.empty());
  // The time is the number after a line's first '='. An animation at 3.10 and a chime at 5.15 give
  // 2.05; 2.00 to 2.10 passes.
  const double at = std::stod(rang.substr(rang.find('=') + 1)) - std::stod(opened.substr(opened.find('=') + 1));
  EXPECT_NEAR(at, 2.05, 0.05) << rang;
}

TEST_F(ShellScriptsTest, SecondRunScriptNeedsTheFirstRunsData) {
  // On an empty folder the second-run script must fail at its first expectation: it checks
  // something real.
  RunResult r = RunScript("second_run.txt", dir_.path());
  EXPECT_EQ(r.code, 1) << r.output;
  // The exit code alone could come from another failure, so the output must name the expectation
  // too.
  EXPECT_NE(r.output.find("CheckOpening"), std::string::npos) << r.output;
}

TEST_F(ShellScriptsTest, TheLanguageOptionIsStoredAndKeptWhileTheFirstStartRuleStaysWithoutIt) {
  const std::string dir = std::string(KUZARO_TEST_FIXTURES) + "/../game/scripts/";
  const std::string script = " script " + kztest::Quote(dir + "language_english.txt") + " --data-dir ";
  RunResult chosen = kztest::RunKuzaro("--system-language ja --language English" + script + kztest::Quote(dir_.path().string()));
  EXPECT_EQ(chosen.code, 0) << chosen.output;
  // Same folder without --language: this passes only if the first run stored the choice.
  RunResult kept = kztest::RunKuzaro("--system-language ja" + script + kztest::Quote(dir_.path().string()));
  EXPECT_EQ(kept.code, 0) << kept.output;
  // Needs a folder of its own, as dir_ already holds the stored English.
  kztest::TempDir fresh{"kuzaro-language"};
  RunResult firstStart = kztest::RunKuzaro("--system-language ja" + script + kztest::Quote(fresh.path().string()));
  EXPECT_EQ(firstStart.code, 1) << "a Japanese device starts in Simplified Chinese: " << firstStart.output;
  EXPECT_NE(firstStart.output.find("SChinese"), std::string::npos) << firstStart.output;
}

TEST_F(ShellScriptsTest, StageListOnAFirstRun) { ExpectPasses("stage_list.txt"); }

TEST_F(ShellScriptsTest, StageListAfterStageFive) { ExpectPasses("stage_list_progress.txt"); }

TEST_F(ShellScriptsTest, TheStageListsMenuByKeys) { ExpectPasses("top_menu_keys.txt"); }
