// The MobGI adapter over our MobGI layer (chosen here with AD_ADAPTER=mobgi).
#include "services/ads/CorvaneMobGIAds.h"

#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

class CorvaneMobGIAdsTest : public AdTest {
 protected:
  // Settings and configuration go in before Init, because the adapter is chosen and started there.
  // The cast both picks out the plugin and proves that AD_ADAPTER led to this class.
  CorvaneMobGIAds* Mobgi() {
    kz::Settings::Set("AD_ADAPTER", "mobgi");
    UseConfig(E_AndroidAdPlatform::NONE, E_AndroidAdPlatform::NONE,
              {{"mobgi.appid", "app"}, {"mobgi.inst", "inst"}, {"mobgi.video", "video"}});
    CorvaneAdMgr::Instance()->Init();
    auto* mobgi = dynamic_cast<CorvaneMobGIAds*>(CorvaneAdMgr::Instance()->GetInstPlugin());
    EXPECT_NE(mobgi, nullptr);
    return mobgi;
  }
};

TEST_F(CorvaneMobGIAdsTest, InitLogsInAndTheVideoLoadsByItself) {
  CorvaneMobGIAds* mobgi = Mobgi();
  EXPECT_TRUE(mobgi->mInitialized);
  EXPECT_TRUE(log.Contains("CorvaneMobGIAds::Init()"));
  EXPECT_EQ(CountTraced("mobgi login app"), 2);  // Init runs for both kinds
  EXPECT_FALSE(mobgi->IsVideoAdAvaliable());
  // No RequestReward was made: a second of engine time alone brings the video in.
  kz::Engine::RunSeconds(1);
  EXPECT_TRUE(mobgi->IsVideoAdAvaliable());
}

TEST_F(CorvaneMobGIAdsTest, InterstitialSucceedsOnlyWhenItHadOpened) {
  for (bool closeWithoutOpen : {false, true}) {
    SCOPED_TRACE(closeWithoutOpen);
    // Each pass starts from a reset engine and sets its own close behaviour before the adapter
    // exists, so the second pass does not inherit the first one's adapter.
    kz::Engine::Reset();
    kz::Settings::Set("AD_SIM_CLOSE_WITHOUT_OPEN", closeWithoutOpen ? "true" : "false");
    CorvaneMobGIAds* mobgi = Mobgi();
    mobgi->RequestInterstitial();
    kz::Engine::RunSeconds(1);
    Outcome o;
    mobgi->ShowInterstitial(o.Success(), o.Fail());
    ASSERT_TRUE(CloseSponsoredPanel());
    kz::Engine::RunFrames(2);
    // Exactly one callback runs either way: an ordinary close gives 1 success and 0 failures, a
    // close without an open gives 0 and 1.
    EXPECT_EQ(o.successes, closeWithoutOpen ? 0 : 1);
    EXPECT_EQ(o.failures, closeWithoutOpen ? 1 : 0);
    // Both stored callbacks must be empty after either outcome. They refer to o, which dies with
    // this pass, so a later event must find nothing to call.
    EXPECT_FALSE(mobgi->onInstComplete);
    EXPECT_FALSE(mobgi->onInstFail);
  }
}

TEST_F(CorvaneMobGIAdsTest, WatchedVideoSucceedsAndAVideoErrorIsLogged) {
  CorvaneMobGIAds* mobgi = Mobgi();
  mobgi->RequestReward();
  kz::Engine::RunSeconds(1);
  Outcome o;
  mobgi->ShowRewardAd(o.Success(), o.Fail());
  // The video the aggregation loads after this one will find nothing.
  kz::Settings::Set("AD_SIM_FILL", "false");
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);

  // The error listener logs the failed load; a show then fails at once.
  kz::Engine::RunSeconds(1);
  EXPECT_TRUE(log.Contains("[CorvaneMobGIAds] Got An Video Error :load failed: No fill"));
  Outcome none;
  // No frame runs between this call and the check, so the failure has to arrive before
  // ShowRewardAd returns.
  mobgi->ShowRewardAd(none.Success(), none.Fail());
  EXPECT_EQ(none.failures, 1);
}

TEST_F(CorvaneMobGIAdsTest, ShowsWithoutAReadyAdFailAtOnce) {
  CorvaneMobGIAds* mobgi = Mobgi();
  Outcome inst, video;
  // Nothing has ticked since Init, so even the video that loads by itself is not there yet.
  mobgi->ShowInterstitial(inst.Success(), inst.Fail());
  mobgi->ShowRewardAd(video.Success(), video.Fail());
  EXPECT_EQ(inst.failures, 1);
  EXPECT_EQ(video.failures, 1);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

}  // namespace
