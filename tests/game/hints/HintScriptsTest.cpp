// The hint runner scripts of tests/game/hints/scripts, played by the game binary headless on a
// fresh data folder.
#include <gtest/gtest.h>

#include <string>

#include "support/KuzaroBinary.h"

namespace {

class HintScriptsTest : public ::testing::Test {
 protected:
  void ExpectPasses(const std::string& script, const std::string& options = "") {
    const std::string path = std::string(KUZARO_TEST_FIXTURES) + "/../game/hints/scripts/" + script;
    auto r = kztest::RunKuzaro(options + " --data-dir " + kztest::Quote(dir_.path().string()) + " script " +
                               kztest::Quote(path));
    EXPECT_EQ(r.code, 0) << script << ":\n" << r.output;
  }
  kztest::TempDir dir_{"kuzaro-hint-script"};
};

TEST_F(HintScriptsTest, StageOnesHintOpensAfterTheSponsoredVideo) { ExpectPasses("hint_stage01_video.txt"); }

TEST_F(HintScriptsTest, WithoutANetworkTheHintGivesTheNetworkError) { ExpectPasses("hint_stage01_offline.txt"); }

}  // namespace
