// The runner scripts of tests/game/scripts, played by the game binary headless, each on a fresh
// data folder (or, for a second start, on the folder the first one left).
#include <gtest/gtest.h>

#include <string>

#include "support/KuzaroBinary.h"

namespace {
using kztest::RunResult;

RunResult RunScript(const std::string& script, const std::filesystem::path& dataDir) {
  const std::string dir = std::string(KUZARO_TEST_FIXTURES) + "/../game/scripts/";
  return kztest::RunKuzaro("script " + kztest::Quote(dir + script) + " --data-dir " + kztest::Quote(dataDir.string()));
}

class ShellScriptsTest : public ::testing::Test {
 protected:
  // The runner's own failure line names the script line; the log around it helps too.
  void ExpectPasses(const std::string& script) {
    RunResult r = RunScript(script, dir_.path());
    EXPECT_EQ(r.code, 0) << script << ":\n" << r.output;
  }
  kztest::TempDir dir_{"kuzaro-shell-script"};
};
}  // namespace

TEST_F(ShellScriptsTest, FirstRunThenSecondRun) {
  ExpectPasses("first_run.txt");
  ExpectPasses("second_run.txt");
}

TEST_F(ShellScriptsTest, SecondRunScriptNeedsTheFirstRunsData) {
  // On an empty folder the second-run script must fail at its first expectation: it checks
  // something real.
  RunResult r = RunScript("second_run.txt", dir_.path());
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("CheckOpening"), std::string::npos) << r.output;
}

TEST_F(ShellScriptsTest, StageListOnAFirstRun) { ExpectPasses("stage_list.txt"); }

TEST_F(ShellScriptsTest, StageListAfterStageFive) { ExpectPasses("stage_list_progress.txt"); }
