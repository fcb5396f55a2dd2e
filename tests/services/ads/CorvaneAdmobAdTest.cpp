// The AdMob adapter over our AdMob layer: reload budget, callbacks, identifiers.
#include "services/ads/CorvaneAdmobAd.h"

#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

// Runs the adapter with loads that take 0.5 s of game time and reads the result in three places:
// the stamped trace for when and how often loads ran, an Outcome for the show callbacks, and the
// adapter's own members for the reload budget. A request only starts a load, so time has to pass
// before a show can succeed. Closing the shown ad ends the request and starts the next load.
// Settings that make loads fail go in before the adapter is made.
const std::vector<std::pair<std::string, std::string>> kAdmobIds = {
    {"admob.appid", "app"}, {"admob.banner", "banner"}, {"admob.inst", "inst"}, {"admob.video", "video"}};

class CorvaneAdmobAdTest : public AdTest {
 protected:
  // Both kinds are set to AdMob, so the interstitial plugin is also the reward plugin. The
  // identifiers must be in the configuration before Init, where the adapter learns which of its
  // parts it can use.
  CorvaneAdmobAd* Admob(const std::vector<std::pair<std::string, std::string>>& ids = kAdmobIds) {
    UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB, ids);
    CorvaneAdMgr::Instance()->Init();
    auto* admob = dynamic_cast<CorvaneAdmobAd*>(CorvaneAdMgr::Instance()->GetInstPlugin());
    EXPECT_NE(admob, nullptr);
    return admob;
  }
};

TEST_F(CorvaneAdmobAdTest, InterstitialFailingSixTimesIsReloadedFiveTimesTenSecondsApart) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneAdmobAd* admob = Admob();
  admob->RequestInterstitial();
  // Six loads of 0.5 s and five waits of 10 s take 53 s; the rest of the time shows that no
  // seventh load follows.
  kz::Engine::RunSeconds(120);

  // The space at the end matters: without it the prefix would also match the "admob inst loaded"
  // lines.
  auto loads = Traced("admob inst load ");
  auto failures = Traced("admob inst failed");
  ASSERT_EQ(loads.size(), 6u);
  ASSERT_EQ(failures.size(), 6u);
  // Six loads leave five gaps, so the loop stops one short of the end; the last failure has no
  // reload after it. The tolerance of 1.5 / 60 s is one and a half frames.
  for (size_t i = 0; i + 1 < loads.size(); ++i) {
    // Each reload comes 10 s after the failure before it.
    EXPECT_NEAR(loads[i + 1].time - failures[i].time, 10.0, 1.5 / 60) << "reload " << i + 1;
    EXPECT_NEAR(failures[i].time - loads[i].time, 0.5, 1.5 / 60);
  }
  EXPECT_EQ(admob->inst_retry_times, 0);
  EXPECT_TRUE(log.Contains("[Admob]HandleOnInstAdFailedToLoad event receivedNo fill"));
}

TEST_F(CorvaneAdmobAdTest, InterstitialAndVideoShareTheFiveReloads) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneAdmobAd* admob = Admob();
  admob->RequestInterstitial();
  admob->RequestReward();  // fails together with the interstitial, every time
  kz::Engine::RunSeconds(120);
  // Added together because the test does not fix which kind gets the last reload of an odd budget.
  const int loads = CountTraced("admob inst load ") + CountTraced("admob video load ");
  // Two first loads and five shared reloads make 7; a budget for each kind would have given 12.
  EXPECT_EQ(loads, 2 + 5);
  EXPECT_EQ(admob->inst_retry_times, 0);
  EXPECT_TRUE(log.Contains("[Admob]HandleRewardBasedVideoFailedToLoadNo fill"));
}

TEST_F(CorvaneAdmobAdTest, LoadFailuresFromTheSettingAreRetriedUntilOneFills) {
  kz::Settings::Set("AD_SIM_FAIL_LOADS", "2");
  CorvaneAdmobAd* admob = Admob();
  admob->RequestInterstitial();
  // Loads start at about 0, 10.5 and 21 s, and the third fills at 21.5 s, inside the 30 s.
  kz::Engine::RunSeconds(30);
  EXPECT_EQ(CountTraced("admob inst load "), 3);
  EXPECT_EQ(CountTraced("admob inst loaded"), 1);
  // Two failures took two of the five reloads, and the load that filled did not give them back.
  EXPECT_EQ(admob->inst_retry_times, 3);
  ASSERT_TRUE(admob->interstitial);
  EXPECT_TRUE(admob->interstitial->IsLoaded());
}

TEST_F(CorvaneAdmobAdTest, ShownInterstitialSucceedsWhenClosedAndReloads) {
  CorvaneAdmobAd* admob = Admob();
  admob->RequestInterstitial();
  kz::Engine::RunSeconds(1);
  Outcome o;
  admob->ShowInterstitial(o.Success(), o.Fail());
  EXPECT_EQ(o.successes + o.failures, 0);
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  // The stored callback is empty after its run, so a later close has nothing left to call.
  EXPECT_FALSE(admob->onInstComplete);
  EXPECT_TRUE(log.Contains("[Admob]HandleOnInstAdOpened event received"));
  EXPECT_TRUE(log.Contains("[Admob]HandleOnInstAdClosed event received"));
  EXPECT_EQ(CountTraced("admob inst load "), 2);  // the next one is on its way
}

TEST_F(CorvaneAdmobAdTest, InterstitialClosedWithoutHavingOpenedRunsNeitherCallback) {
  kz::Settings::Set("AD_SIM_CLOSE_WITHOUT_OPEN", "true");
  CorvaneAdmobAd* admob = Admob();
  admob->RequestInterstitial();
  kz::Engine::RunSeconds(1);
  Outcome o;
  admob->ShowInterstitial(o.Success(), o.Fail());
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(o.successes, 0);
  EXPECT_EQ(o.failures, 0);
  EXPECT_FALSE(log.Contains("[Admob]HandleOnInstAdOpened event received"));
  EXPECT_TRUE(log.Contains("[Admob]HandleOnInstAdClosed event received"));
  // The reload follows the close even though no open was reported; only the callback depends on
  // the open.
  EXPECT_EQ(CountTraced("admob inst load "), 2);
}

TEST_F(CorvaneAdmobAdTest, ShowWithoutALoadedAdFailsAtOnce) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneAdmobAd* admob = Admob();
  Outcome before;
  admob->ShowInterstitial(before.Success(), before.Fail());  // nothing requested yet
  EXPECT_EQ(before.failures, 1);
  admob->RequestInterstitial();
  Outcome loading;
  // No frame has run since the request, so the load is still pending. A show in that state fails
  // at once and does not wait for the ad.
  admob->ShowInterstitial(loading.Success(), loading.Fail());  // requested, not loaded
  EXPECT_EQ(loading.failures, 1);
  Outcome video;
  admob->ShowRewardAd(video.Success(), video.Fail());
  EXPECT_EQ(video.failures, 1);
  EXPECT_EQ(before.successes + loading.successes + video.successes, 0);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

TEST_F(CorvaneAdmobAdTest, WatchedVideoSucceedsWhenClosedAndTheNextOneLoads) {
  CorvaneAdmobAd* admob = Admob();
  EXPECT_FALSE(admob->IsVideoAdAvaliable());
  admob->RequestReward();
  kz::Engine::RunSeconds(1);
  ASSERT_TRUE(admob->IsVideoAdAvaliable());
  Outcome o;
  admob->ShowRewardAd(o.Success(), o.Fail());
  // The video counts as used from the moment it is shown, not from when it is closed.
  EXPECT_FALSE(admob->IsVideoAdAvaliable());
  kz::Engine::RunSeconds(2);
  EXPECT_EQ(o.successes, 0);  // not before it is closed
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  EXPECT_EQ(CountTraced("admob video rewarded"), 1);
  // The close has started the next load, which needs its 0.5 s before a video is available again.
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(CountTraced("admob video load "), 2);
  EXPECT_TRUE(admob->IsVideoAdAvaliable());
}

TEST_F(CorvaneAdmobAdTest, AbsentIdentifiersSwitchTheirPartsOff) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> ids;
    bool initialized, inst, video;
  };
  // An application identifier of "0" or none at all turns everything off, however good the others
  // are. With a good one, each part stands alone: "0" turns off only the interstitial, and an
  // empty value only the video. The last row also shows that key case is ignored.
  const std::vector<Case> cases = {
      {{{"admob.appid", "0"}, {"admob.inst", "inst"}, {"admob.video", "video"}}, false, false, false},
      {{{"admob.inst", "inst"}, {"admob.video", "video"}}, false, false, false},
      {{{"admob.appid", "app"}, {"admob.inst", "0"}, {"admob.video", "video"}}, true, false, true},
      {{{"ADMOB.APPID", "app"}, {"Admob.Inst", "inst"}, {"admob.video", ""}}, true, true, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    kz::Engine::Reset();
    // The trace outlasts the engine reset, so it is cleared to make the load counts belong to this
    // row.
    trace.Clear();
    CorvaneAdmobAd* admob = Admob(cases[i].ids);
    EXPECT_EQ(admob->mInitialized, cases[i].initialized);
    EXPECT_EQ(admob->bHasInstId, cases[i].inst);
    EXPECT_EQ(admob->bHasVideoId, cases[i].video);
    admob->RequestInterstitial();
    admob->RequestReward();
    kz::Engine::RunSeconds(1);
    EXPECT_EQ(CountTraced("admob inst load "), cases[i].inst ? 1 : 0);
    EXPECT_EQ(CountTraced("admob video load "), cases[i].video ? 1 : 0);
    Outcome inst, video;
    admob->ShowInterstitial(inst.Success(), inst.Fail());
    // Where the interstitial can show, its callback comes only after the close further down, so
    // just the immediate failure is checked here.
    if (!cases[i].inst) {
      EXPECT_EQ(inst.failures, 1);
    }
    if (!cases[i].initialized || !cases[i].video) {
      admob->ShowRewardAd(video.Success(), video.Fail());
      EXPECT_EQ(video.failures, 1);
      EXPECT_FALSE(admob->IsVideoAdAvaliable());
    }
    // The result is ignored because rows without an interstitial have no panel to close. Where
    // there is one, closing it and running two frames lets the callback arrive while the Outcome
    // it points to still exists.
    CloseSponsoredPanel(5);
    kz::Engine::RunFrames(2);
  }
}

TEST_F(CorvaneAdmobAdTest, BannerIsMadeOnRequestAndLoadedOnShow) {
  CorvaneAdmobAd* admob = Admob();
  admob->RequestBanner();
  kz::Engine::RunSeconds(1);
  // This prefix has no space at the end, so it rules out both a started and a finished load.
  EXPECT_EQ(CountTraced("admob banner load"), 0);
  admob->ShowBanner();
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(CountTraced("admob banner loaded"), 1);
  EXPECT_TRUE(log.Contains("[Admob]HandleOnBannerAdLoaded event received"));
  admob->HideBanner();
  // Hiding gives up the view altogether, so a later show cannot count on an old one.
  EXPECT_FALSE(admob->bannerView);
}

}  // namespace
