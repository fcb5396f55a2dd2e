// The InMobi adapter over our InMobi layer.
#include "services/ads/CorvaneInmobiAd.h"

#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

// Follows the adapter through its set-up, its loads and the moment each kind of show reports
// success. The interstitial reports as soon as it is put up, the video only once it is dismissed,
// and both then load a successor. Interstitial and video draw on one reload budget, while the
// banner keeps a counter of its own. The identifiers go in before Init, because without an account
// no plugin object is made.
const std::vector<std::pair<std::string, std::string>> kInmobiIds = {
    {"inmobi.appid", "account"}, {"inmobi.banner", "banner"}, {"inmobi.inst", "inst"}, {"inmobi.video", "video"}};

class CorvaneInmobiAdTest : public AdTest {
 protected:
  CorvaneInmobiAd* Inmobi(const std::vector<std::pair<std::string, std::string>>& ids = kInmobiIds) {
    UseConfig(E_AndroidAdPlatform::INMOBI, E_AndroidAdPlatform::INMOBI, ids);
    CorvaneAdMgr::Instance()->Init();
    auto* inmobi = dynamic_cast<CorvaneInmobiAd*>(CorvaneAdMgr::Instance()->GetRewardPlugin());
    EXPECT_NE(inmobi, nullptr);
    return inmobi;
  }
};

TEST_F(CorvaneInmobiAdTest, InitMakesThePluginObjectOnceAndLogs) {
  CorvaneInmobiAd* inmobi = Inmobi();  // Init ran for both kinds on the one component
  EXPECT_TRUE(inmobi->Initialized);
  EXPECT_EQ(InMobiAds::InMobiPlugin::CreatedCount(), 1);
  ASSERT_TRUE(CorvaneInmobiAd::Plugin());
  EXPECT_EQ(CorvaneInmobiAd::Plugin()->accountId(), "account");
  EXPECT_TRUE(log.Contains("CorvaneInmobiAd::Init()"));
}

TEST_F(CorvaneInmobiAdTest, FailedLoadsDrawOnFifteenSharedReloadsTenSecondsApart) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneInmobiAd* inmobi = Inmobi();
  inmobi->RequestInterstitial();
  inmobi->RequestReward();
  // Even fifteen reloads one after another would take about 158 s (15 x 10.5), so 200 s also shows
  // that none follow once the budget is spent.
  kz::Engine::RunSeconds(200);
  const auto inst = Traced("inmobi inst load ");
  const auto video = Traced("inmobi video load ");
  EXPECT_EQ(inst.size() + video.size(), 2u + 15u);
  ASSERT_GE(inst.size(), 2u);
  // Half a second for the load to fail and ten for the wait.
  EXPECT_NEAR(inst[1].time - inst[0].time, 10.5, 1.5 / 60);
  EXPECT_EQ(inmobi->inst_retry_times, 0);
  EXPECT_TRUE(log.Contains("[Inmobi]Try load inst ad"));
  EXPECT_TRUE(log.Contains("[Inmobi]Try load reward ad"));
}

TEST_F(CorvaneInmobiAdTest, ReadyInterstitialSucceedsAsSoonAsItIsShown) {
  CorvaneInmobiAd* inmobi = Inmobi();
  Outcome early;
  inmobi->RequestInterstitial();
  inmobi->ShowInterstitial(early.Success(), early.Fail());
  EXPECT_EQ(early.failures, 1);
  EXPECT_TRUE(log.Contains("[Inmobi]Interstitial is not ready yet"));

  kz::Engine::RunSeconds(1);
  Outcome o;
  inmobi->ShowInterstitial(o.Success(), o.Fail());
  EXPECT_EQ(o.successes, 1);  // before the ad is even closed
  EXPECT_NE(SponsoredAdPanel::Current(), nullptr);
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunSeconds(1);
  // Still 1: the dismissal starts a reload but does not report success a second time.
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(CountTraced("inmobi inst load "), 2);  // reloaded after the dismissal
}

TEST_F(CorvaneInmobiAdTest, VideoSucceedsOnDismissalAndReloads) {
  CorvaneInmobiAd* inmobi = Inmobi();
  EXPECT_TRUE(inmobi->IsVideoAdAvaliable());  // InMobi does not say
  Outcome early;
  // Fails although IsVideoAdAvaliable() has just said true, so that answer is no promise that a
  // show will work.
  inmobi->ShowRewardAd(early.Success(), early.Fail());
  EXPECT_EQ(early.failures, 1);
  EXPECT_TRUE(log.Contains("[Inmobi]Rewarded video ad is not ready yet"));

  inmobi->RequestReward();
  kz::Engine::RunSeconds(1);
  Outcome o;
  inmobi->ShowRewardAd(o.Success(), o.Fail());
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(o.successes, 0);
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  EXPECT_EQ(CountTraced("inmobi video rewarded"), 1);
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(CountTraced("inmobi video load "), 2);
}

TEST_F(CorvaneInmobiAdTest, BannerRetriesEverySecondFifteenTimesAndRefreshesOnceLoaded) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneInmobiAd* inmobi = Inmobi();
  inmobi->ShowBanner();
  kz::Engine::RunSeconds(60);
  const auto loads = Traced("inmobi banner load ");
  // One first load and fifteen retries. Each round takes 1.5 s, 0.5 for the load and 1 for the
  // wait, so the last load starts near 22.5 s.
  ASSERT_EQ(loads.size(), 16u);
  EXPECT_NEAR(loads[1].time - loads[0].time, 1.5, 1.5 / 60);
  EXPECT_EQ(inmobi->retry_times, 0);

  kz::Settings::Set("AD_SIM_FILL", "true");
  // The retries are used up at this point, yet hiding and showing again still starts a load, and
  // this one fills at the first try.
  inmobi->HideBanner();
  inmobi->ShowBanner();
  kz::Engine::RunSeconds(1);
  ASSERT_TRUE(inmobi->banner);
  EXPECT_TRUE(inmobi->banner->autoRefresh());
  EXPECT_EQ(inmobi->banner->refreshInterval(), 30);
}

TEST_F(CorvaneInmobiAdTest, WithoutAnAccountEveryShowFails) {
  // The interstitial has a good identifier, but an account of "0" counts as absent and turns the
  // whole adapter off. Both shows then fail inside the call, with no frame run.
  CorvaneInmobiAd* inmobi = Inmobi({{"inmobi.appid", "0"}, {"inmobi.inst", "inst"}});
  EXPECT_FALSE(inmobi->Initialized);
  EXPECT_EQ(InMobiAds::InMobiPlugin::CreatedCount(), 0);
  Outcome inst, video;
  inmobi->ShowInterstitial(inst.Success(), inst.Fail());
  inmobi->ShowRewardAd(video.Success(), video.Fail());
  EXPECT_EQ(inst.failures, 1);
  EXPECT_EQ(video.failures, 1);
}

}  // namespace
