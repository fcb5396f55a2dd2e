// The game-over interstitial through the ad facade, in the game's own scenes: every second game
// over by default, or as the house-ads service says.
#include "services/ads/GameAdManager.h"

#include "HintsTestSupport.h"

using namespace hinttest;

namespace {

class GameOverAdTest : public HintsTest {
 protected:
  // The game overs (1-based) that asked for an interstitial.
  std::vector<int> InterstitialsOver(int gameOvers) {
    std::vector<int> at;
    for (int i = 1; i <= gameOvers; ++i) {
      const int before = CountTraced("GameAdManager ShowInterstitial");
      stage->ShowGameOverDialog();
      if (CountTraced("GameAdManager ShowInterstitial") > before) at.push_back(i);
    }
    return at;
  }
};

TEST_F(GameOverAdTest, WithNoFetchResultTheFirstInterstitialComesAtTheSecondGameOver) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  Start();
  stagetest::RunFor(1);  // within the 3 s before the first request: the default holds
  EXPECT_EQ(InterstitialsOver(5), (std::vector<int>{2, 4}));
  EXPECT_EQ(StageSceneController::gameOverAdCount, 1);
  // The count survives a retry (the stage scene loaded again) and goes on ...
  stage->OnClickRetry();
  stagetest::Frames(3);
  stage = Find("StageSceneController")->GetComponent<StageSceneController>();
  EXPECT_EQ(InterstitialsOver(1), (std::vector<int>{1}));
  // ... and starts again at 0 in a new run.
  InterstitialsOver(1);
  Restart();
  EXPECT_EQ(InterstitialsOver(1), (std::vector<int>{}));
}

TEST_F(GameOverAdTest, AFetchedRateSetsTheInterval) {
  for (int rate : {1, 3}) {
    SCOPED_TRACE(rate);
    kz::Settings::Set("AD_ADAPTER", "stub");
    StageSceneController::gameOverAdCount = 0;
    Restart();
    GameAdManager::mDefaultInstCounter = rate;  // as the fetch leaves it (tested over HTTP in the services)
    const std::vector<int> expected = rate == 1 ? std::vector<int>{1, 2, 3, 4, 5, 6} : std::vector<int>{3, 6};
    EXPECT_EQ(InterstitialsOver(6), expected);
  }
}

TEST_F(GameOverAdTest, TheNativeSdksInterstitialIsTheSponsoredPanel) {
  Start();
  InterstitialsOver(2);
  ASSERT_TRUE(RunUntil([] { return SponsoredAdPanel::Current() != nullptr; }, 1));
  EXPECT_EQ(SponsoredAdPanel::Current()->kind(), SponsoredAdPanel::Kind::Interstitial);
  ASSERT_TRUE(CloseSponsoredPanel());
  stagetest::Frames(2);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
  EXPECT_TRUE(stage->gameOverDialog->activeInHierarchy());
}

}  // namespace
