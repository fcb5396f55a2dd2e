// The runner scripts of tests/game/scripts, played by the game binary headless, each on a fresh
// data folder (or, for a second start, on the folder the first one left).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct RunResult {
  int code = -1;
  std::string output;
};

RunResult RunScript(const std::string& script, const fs::path& dataDir) {
  const std::string dir = std::string(KUZARO_TEST_FIXTURES) + "/../game/scripts/";
  const std::string cmd = std::string("'") + KUZARO_BINARY + "' script '" + dir + script + "' --data-dir '" +
                          dataDir.string() + "' 2>&1";
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class ShellScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kuzaro-shell-script-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The runner's own failure line names the script line; the log around it helps too.
  void ExpectPasses(const std::string& script) {
    RunResult r = RunScript(script, dir_);
    EXPECT_EQ(r.code, 0) << script << ":\n" << r.output;
  }
  fs::path dir_;
};
}  // namespace

TEST_F(ShellScriptsTest, FirstRunThenSecondRun) {
  ExpectPasses("first_run.txt");
  ExpectPasses("second_run.txt");
}

TEST_F(ShellScriptsTest, SecondRunScriptNeedsTheFirstRunsData) {
  // On an empty folder the second-run script must fail at its first expectation: it checks
  // something real.
  RunResult r = RunScript("second_run.txt", dir_);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("CheckOpening"), std::string::npos) << r.output;
}

TEST_F(ShellScriptsTest, StageListOnAFirstRun) { ExpectPasses("stage_list.txt"); }

TEST_F(ShellScriptsTest, StageListAfterStageFive) { ExpectPasses("stage_list_progress.txt"); }
