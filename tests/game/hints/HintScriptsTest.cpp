// The hint runner scripts of tests/game/hints/scripts, played by the game binary headless on a
// fresh data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class HintScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kuzaro-hint-script-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void ExpectPasses(const std::string& script, const std::string& options = "") {
    const std::string path = std::string(KUZARO_TEST_FIXTURES) + "/../game/hints/scripts/" + script;
    const std::string cmd = std::string("'") + KUZARO_BINARY + "' " + options + " --data-dir '" + dir_.string() +
                            "' script '" + path + "' 2>&1";
    std::string output;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << ":\n" << output;
  }
  fs::path dir_;
};

TEST_F(HintScriptsTest, StageOnesHintOpensAfterTheSponsoredVideo) { ExpectPasses("hint_stage01_video.txt"); }

TEST_F(HintScriptsTest, WithoutANetworkTheHintGivesTheNetworkError) { ExpectPasses("hint_stage01_offline.txt"); }

}  // namespace
