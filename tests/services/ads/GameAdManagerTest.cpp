// The ad facade: the delayed first request, the interstitial threshold from the house-ads
// service (over real HTTP to the local service), the video and its alert.
#include "services/ads/GameAdManager.h"

#include "platform/device/JavaBridge.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "services/ads/CorvaneAdmobAd.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/ads/AdTestSupport.h"
#include "services/houseads/HouseAdsTestSupport.h"

using namespace svctest;

namespace {

class GameAdManagerTest : public AdTest {
 protected:
  // The base fixture is set up first. The presenter holds this fixture's address and collects each
  // alert as "title|message", so TearDown has to take it away again.
  void SetUp() override {
    AdTest::SetUp();
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    kz::DesktopNative::SetAlertPresenter([this](const std::string& t, const std::string& m) { alerts.push_back(t + "|" + m); });
  }
  // Undone in reverse: the presenter goes while the fixture is still alive, and the HTTP client
  // stops before the base fixture clears up.
  void TearDown() override {
    kz::DesktopNative::SetAlertPresenter(nullptr);
    LentroAdAdc::Shutdown();
    AdTest::TearDown();
  }

  // Ticks (and lets the HTTP thread work) until a trace line with the prefix shows up.
  bool TickUntilTraced(const std::string& prefix) {
    // The sleeps alone allow 2000 x 2 ms, about four seconds of real time for the transfer. The
    // ticks meanwhile move engine time on, which carries a caller that stopped at 2.9 seconds past
    // the three-second delay.
    for (int i = 0; i < 2000; ++i) {
      if (CountTraced(prefix) > 0) return true;
      kz::Engine::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Same bound as TickUntilTraced, but it searches the log, where the text may stand anywhere.
  bool TickUntilLogged(const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      if (log.Contains(text)) return true;
      kz::Engine::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::vector<std::string> alerts;
};

TEST(GameAdManagerShowRate, TheServiceTextReadAsADecimalInt) {
  // The whole text has to be one int, with a sign and surrounding spaces allowed. Anything else
  // gives 0 and not a partial value: "3x" is 0 rather than 3, and 99999999999 is 0 because it does
  // not fit, while 2147483647, the largest int, is kept.
  const std::vector<std::pair<std::string, int>> cases = {
      {"1", 1}, {"3", 3}, {"0", 0}, {"", 0}, {"x", 0}, {"-2", -2}, {" 3 ", 3}, {"+4", 4},
      {"3.0", 0}, {"3x", 0}, {"99999999999", 0}, {"2147483647", 2147483647}, {"-", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(GameAdManager::ParseShowRate(text), value) << '"' << text << '"';
}

// Reading the counter must not create the manager, hence the check for an instance after it.
TEST_F(GameAdManagerTest, InstCounterIsTwoBeforeAnything) {
  EXPECT_EQ(GameAdManager::InstCounter(), 2);
  EXPECT_EQ(GameAdManager::ExistingInstance(), nullptr);
}

TEST_F(GameAdManagerTest, FetchedShowRateReplacesTheCounterOnlyWhenPositive) {
  struct Case {
    // Raw JSON, quotes included: "\"3\"" is written to the reply as "cfg_show_rate": "3".
    std::string member;  // "" leaves cfg_show_rate out of the reply
    int counter;
  };
  // Only "1" and "3" change the counter. Zero, an empty string, a non-number, a negative number
  // and an absent member all leave it at 2.
  const std::vector<Case> cases = {{"\"1\"", 1}, {"\"3\"", 3}, {"\"0\"", 2}, {"\"\"", 2},
                                   {"\"x\"", 2}, {"\"-2\"", 2}, {"", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    kz::Engine::Reset();
    // The checks below search everything captured so far, so a line left from the previous case
    // would satisfy them wrongly.
    trace.Clear();
    log.Clear();
    // The distance from the first element is the case's index, giving reply0 to reply6. This works
    // only while c is a reference into the vector; a copy would have an unrelated address.
    const std::string folder = dataDir() + "/reply" + std::to_string(&c - cases.data());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/reply.json")
        << "{\"Items\": []" << (c.member.empty() ? "" : ", \"cfg_show_rate\": " + c.member) << "}";
    houseads_test::HouseAdsServer server({}, folder);
    kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
    kz::Settings::Set("AD_ADAPTER", "stub");

    GameAdManager::Instance()->Init();
    // Stops just short of the three-second delay, so a request made too early would show up here.
    kz::Engine::RunSeconds(2.9);
    EXPECT_EQ(CountTraced("GameAdManager RequestAds"), 0);
    ASSERT_TRUE(TickUntilTraced("GameAdManager fetched cfg_show_rate")) << server.ErrorLog();
    EXPECT_EQ(GameAdManager::InstCounter(), c.counter);
    // A counter of 2 stands for "not replaced" here, so a case that fetched "2" could not be told
    // from one that was ignored.
    EXPECT_EQ(log.Contains("[FetchAdConfig] fetch adc info, inst count :"), c.counter != 2);
    // The server's error output holds its request lines. The space at the end of the pattern pins
    // the end of the URL, so nothing may follow the channel.
    EXPECT_NE(server.ErrorLog().find("GET /ads/?p=android&b=com.derovurer.kuzaro&f=json&c=lentro8 "),
              std::string::npos);
    // The client is stopped while this case's server still exists; the server is destroyed at the
    // end of the pass.
    LentroAdAdc::Shutdown();
  }
}

TEST_F(GameAdManagerTest, FetchedThreeIsLoggedWithBundleAndChannel) {
  const std::string folder = dataDir() + "/three";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/reply.json") << R"({"Items": [], "cfg_show_rate": "3"})";
  houseads_test::HouseAdsServer server({}, folder);
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
  kz::Settings::Set("AD_ADAPTER", "stub");
  GameAdManager::Instance()->Init();
  // The log line is awaited in real time, since the reply crosses a socket and does not depend on
  // engine time alone.
  ASSERT_TRUE(TickUntilLogged("[FetchAdConfig] fetch adc info, inst count :3, bundleID:com.derovurer.kuzaro, channelID:lentro8"));
  EXPECT_EQ(GameAdManager::InstCounter(), 3);
}

TEST_F(GameAdManagerTest, FailedFetchIsLoggedAndTheCounterStays) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  kz::Settings::Set(LentroAdAdc::kHostSetting, "http://127.0.0.1:9");  // nothing listens there
  GameAdManager::Instance()->Init();
  // This reaches the delayed request; the refused connection is then reported from real network
  // work, so the log has to be polled for it.
  kz::Engine::RunSeconds(3);
  ASSERT_TRUE(TickUntilLogged("[FetchAdConfig] ERROR "));
  EXPECT_EQ(GameAdManager::InstCounter(), 2);
}

TEST_F(GameAdManagerTest, WithoutAHouseAdsHostNothingIsFetchedAndNothingFails) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  GameAdManager::Instance()->Init();
  // Four seconds go past the point where the fetch would be made, so a missing error line means it
  // was skipped and not merely still to come.
  kz::Engine::RunSeconds(4);
  EXPECT_FALSE(log.Contains("[FetchAdConfig] ERROR "));
  EXPECT_TRUE(log.Contains("house ads are off"));
  EXPECT_EQ(GameAdManager::InstCounter(), 2);
}

TEST_F(GameAdManagerTest, InitRequestsOneInterstitialAndOneVideoThreeSecondsLater) {
  kz::Settings::Set("AD_ADAPTER", "admob");
  UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB,
            {{"admob.appid", "app"}, {"admob.inst", "inst"}, {"admob.video", "video"}});
  GameAdManager* ads = GameAdManager::Instance();
  ads->Init();
  EXPECT_TRUE(ads->isInit);
  EXPECT_TRUE(CorvaneAdMgr::Instance()->isInit);
  // Running well past three seconds also shows that the request is not repeated.
  kz::Engine::RunSeconds(10);
  auto requests = Traced("GameAdManager RequestAds");
  ASSERT_EQ(requests.size(), 1u);
  // The tolerance is one and a half frames at 60 per second, 0.025 seconds, because a timer can
  // only fire on a frame.
  EXPECT_NEAR(requests[0].time, 3.0, 1.5 / 60);
  ASSERT_EQ(CountTraced("admob inst load "), 1);
  ASSERT_EQ(CountTraced("admob video load "), 1);
  EXPECT_NEAR(Traced("admob inst load ")[0].time, 3.0, 1.5 / 60);
}

TEST_F(GameAdManagerTest, BeforeInitTheInterstitialOnlyLogs) {
  GameAdManager* ads = GameAdManager::Instance();
  ads->ShowInterstitial();
  ads->RequestAds();
  EXPECT_TRUE(log.Contains("GameAdManager is not init, return"));
  EXPECT_EQ(CountTraced("GameAdManager ShowInterstitial"), 0);
  // Both calls must turn back before they trace anything.
  EXPECT_EQ(CountTraced("GameAdManager RequestAds"), 0);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

TEST_F(GameAdManagerTest, NoLoadedVideoShowsTheAlertAndFailsBeforeReturning) {
  kz::Settings::Set("AD_ADAPTER", "admob");
  UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB,
            {{"admob.appid", "app"}, {"admob.video", "video"}});
  GameAdManager* ads = GameAdManager::Instance();
  ads->Init();
  Outcome o;
  bool alertFirst = false;
  // No time has passed since Init, so the delayed request has not gone out and no video can be
  // loaded. The callback looks at the alerts at the moment it runs, which proves the order and not
  // just that both happened.
  ads->ShowVideo(o.Success(), [&] {
    alertFirst = !alerts.empty();
    ++o.failures;
  });
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.successes, 0);
  EXPECT_TRUE(alertFirst);
  EXPECT_EQ(alerts, (std::vector<std::string>{"网络错误|暂时无法显示广告，请稍后重试"}));
  EXPECT_TRUE(log.Contains("Show video ad"));
  // The delayed request now has time to load a video, which must not bring the failed call back to
  // life.
  kz::Engine::RunSeconds(10);
  EXPECT_EQ(o.successes, 0);
}

TEST_F(GameAdManagerTest, RewardIsOkOnlyWithANetworkAndALoadedVideo) {
  kz::Settings::Set("AD_ADAPTER", "admob");
  UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB,
            {{"admob.appid", "app"}, {"admob.video", "video"}});
  GameAdManager* ads = GameAdManager::Instance();
  ads->Init();
  EXPECT_FALSE(ads->getRewardOK());
  // Three seconds of delay, and one more for the load.
  kz::Engine::RunSeconds(4);
  EXPECT_TRUE(ads->getRewardOK());
  // The loaded video stays where it is; only reachability changes, and the answer follows it both
  // ways. Carrier data counts as a network just as well.
  kz::Application::SetInternetReachability(kz::NetworkReachability::NotReachable);
  EXPECT_FALSE(ads->getRewardOK());
  kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(ads->getRewardOK());
}

TEST_F(GameAdManagerTest, InterstitialIsHandedToTheAdapterWithDoNothingCallbacks) {
  GameAdManager* ads = GameAdManager::Instance();
  ads->Init();  // the shipped configuration: the native SDK
  ads->ShowInterstitial();
  EXPECT_TRUE(log.Contains("Show Interstitial ad"));
  // The panel is looked for two frames after the call, and its removal two frames after the close.
  kz::Engine::RunFrames(2);
  ASSERT_NE(SponsoredAdPanel::Current(), nullptr);
  EXPECT_EQ(SponsoredAdPanel::Current()->kind(), SponsoredAdPanel::Kind::Interstitial);
  ASSERT_TRUE(CloseSponsoredPanel());
  kz::Engine::RunFrames(2);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

}  // namespace
