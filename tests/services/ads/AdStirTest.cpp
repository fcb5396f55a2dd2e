// The rewarded-video wrapper's status sequences and the interstitial wrapper.
#include "services/ads/AdStirInterstitialManager.h"
#include "services/ads/AdStirMovieRewardManager.h"

#include "services/ads/GameAdManager.h"
#include "services/ads/AdTestSupport.h"

using namespace svctest;
using Status = AdStirMovieRewardManager::ResponseStatus;

namespace {

// Puts each wrapper on an engine object of its own and checks what its caller hears. Show gets a
// callback that appends each status to a vector, and the whole vector is compared, so order and
// repeats count as much as presence. A test that picks an adapter does so before the first Init or
// Show, since the adapter decides whether the statuses arrive inside Show or after later frames.
class AdStirTest : public AdTest {
 protected:
  AdStirMovieRewardManager* Wrapper() {
    kz::GameObject* g = kz::GameObject::Create("AdStirMovieReward");
    return g->AddComponent<AdStirMovieRewardManager>();
  }
  std::vector<Status> seen;
  AdStirMovieRewardManager::Callback Record() {
    return [this](Status s) { seen.push_back(s); };
  }
};

TEST_F(AdStirTest, NoLoadedVideoReportsStartedThenFailedBeforeShowReturns) {
  kz::Settings::Set("AD_ADAPTER", "admob");
  UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB,
            {{"admob.appid", "app"}, {"admob.video", "video"}});
  GameAdManager::Instance()->Init();
  // No frame runs between Init and Show, so a 0.5 s load cannot have finished; both statuses must
  // be there without a tick.
  Wrapper()->Show(Record());
  EXPECT_EQ(seen, (std::vector<Status>{Status::STARTED, Status::FAILED}));
  EXPECT_TRUE(log.Contains("Started."));
  EXPECT_TRUE(log.Contains("Failed to load."));
  EXPECT_TRUE(log.Contains("[网络错误]暂时无法显示广告，请稍后重试"));
}

TEST_F(AdStirTest, WatchedVideoReportsSuccessThenCloseOnceEach) {
  GameAdManager::Instance()->Init();  // the shipped configuration: the native SDK's panel
  Wrapper()->Show(Record());
  EXPECT_EQ(seen, (std::vector<Status>{Status::STARTED}));
  ASSERT_TRUE(CloseSponsoredPanel());
  // The panel's close is reported on a later frame, so the engine has to run before SUCCESS and
  // CLOSE can be read.
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(seen, (std::vector<Status>{Status::STARTED, Status::SUCCESS, Status::CLOSE}));
  EXPECT_TRUE(log.Contains("Rewarded"));
  EXPECT_TRUE(log.Contains("Closed."));
}

TEST_F(AdStirTest, NotificationsBeforeAnyShowOnlyLog) {
  AdStirMovieRewardManager* w = Wrapper();
  w->OnClose(0);
  w->OnLoad(0);
  w->OnCancel(0);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(log.Contains("Closed."));
  EXPECT_TRUE(log.Contains("Loaded."));
  EXPECT_TRUE(log.Contains("Canceld."));
}

TEST_F(AdStirTest, ASecondShowTakesOverTheCallback) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  AdStirMovieRewardManager* w = Wrapper();
  std::vector<Status> first;
  w->Show([&](Status s) { first.push_back(s); });
  w->Show(Record());
  // The stub finishes inside Show, so the first callback already has its three statuses; this
  // close adds a fourth to the second one alone.
  w->OnClose(0);  // a late notification goes to the newest callback
  EXPECT_EQ(first, (std::vector<Status>{Status::STARTED, Status::SUCCESS, Status::CLOSE}));
  EXPECT_EQ(seen, (std::vector<Status>{Status::STARTED, Status::SUCCESS, Status::CLOSE, Status::CLOSE}));
}

TEST_F(AdStirTest, InterstitialWrapperBeforeInitOnlyLeadsToTheFacadesLog) {
  kz::GameObject* g = kz::GameObject::Create("AdStirInterstitial");
  auto* w = g->AddComponent<AdStirInterstitialManager>();
  w->Show();
  EXPECT_TRUE(log.Contains("GameAdManager is not init, return"));
  // Switched off by hand so that OnLoad can be seen to switch the object on again.
  g->SetActive(false);
  w->OnLoad(0);
  EXPECT_TRUE(g->activeSelf());
  w->OnClose(0);
  EXPECT_TRUE(log.Contains("Interstitial Closed."));
}

}  // namespace
