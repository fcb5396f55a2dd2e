// The native ad SDK bridge and its adapter, over our desktop SDK layer (the sponsored panel).
#include "services/ads/CVADSDK.h"

#include "platform/core/Scene.h"
#include "platform/device/JavaBridge.h"
#include "services/ads/CorvaneCVADSDKAndroid.h"
#include "services/ads/plugins/AdSimulation.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "services/ads/plugins/VelmoBridgeDesktop.h"
#include "platform/device/Application.h"
#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

class CVADSDKTest : public AdTest {
 protected:
  // Selects the native SDK for both interstitials and videos, then initialises the manager and
  // returns the adapter it chose. The configuration has to be in place before Init, which picks
  // the adapters from it.
  CorvaneCVADSDKAndroid* Native() {
    UseConfig(E_AndroidAdPlatform::CVADSDK, E_AndroidAdPlatform::CVADSDK, {});
    CorvaneAdMgr::Instance()->Init();
    auto* native = dynamic_cast<CorvaneCVADSDKAndroid*>(CorvaneAdMgr::Instance()->GetRewardPlugin());
    EXPECT_NE(native, nullptr);
    return native;
  }
};

TEST_F(CVADSDKTest, InstanceLivesOnItsOwnObjectAndADuplicateRemovesItself) {
  CVADSDK* sdk = CVADSDK::Instance();
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(sdk->gameObject()->name(), "CVADVelmoMgr");
  EXPECT_TRUE(CVADSDK::Initialized());
  EXPECT_EQ(sdk->gameObject()->scene(), kz::SceneManager::survivorsScene());
  // A second object of the same name with the same component. After one tick the first instance
  // must still be the current one, and the count below must find a single bridge among all
  // objects.
  kz::GameObject* second = kz::GameObject::Create("CVADVelmoMgr");
  second->AddComponent<CVADSDK>();
  kz::Engine::Tick();
  EXPECT_EQ(CVADSDK::Instance(), sdk);
  int bridges = 0;
  kz::ForEachObject(
      [&](kz::GameObject* g) {
        if (g->GetComponent<CVADSDK>()) ++bridges;
        return true;
      },
      true);
  EXPECT_EQ(bridges, 1);
}

TEST_F(CVADSDKTest, TheBridgeIsInitialisedOncePerAdapter) {
  Native();  // the one adapter serves both kinds; the manager runs its Init twice
  EXPECT_EQ(CountTraced("cvad initialize"), 1);
  EXPECT_TRUE(VelmoBridgeDesktop::IsInitialized());
}

// Checks that the reward hangs on the close report and not on the show report: after two seconds
// the show has been traced once, but the success count is still 0.
TEST_F(CVADSDKTest, VideoSucceedsOnlyWhenThePanelIsClosed) {
  CorvaneCVADSDKAndroid* native = Native();
  EXPECT_TRUE(native->IsVideoAdAvaliable());
  Outcome o;
  native->ShowRewardAd(o.Success(), o.Fail());
  kz::Engine::RunSeconds(2);
  ASSERT_NE(SponsoredAdPanel::Current(), nullptr);
  EXPECT_EQ(CountTraced("cvad onShowSuccessCallback"), 1);
  EXPECT_EQ(o.successes, 0);
  // This helper ticks until the countdown allows closing, then clicks and returns without another
  // tick, so the next check sees the state before the close report is delivered.
  ASSERT_TRUE(CloseSponsoredPanel());
  EXPECT_EQ(o.successes, 0);  // the close report arrives on the next frame
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  EXPECT_EQ(CountTraced("cvad onADCompleteCallback"), 1);
  EXPECT_TRUE(log.Contains("onADCloseCallback"));
  // The SDK keeps what the last show stored: a stray close report runs it again.
  AdSim::SendMessage("CVADVelmoMgr", "onADCloseCallback", "");
  // No frame runs in between: the message reaches the component within the call, taking the count
  // from 1 to 2.
  EXPECT_EQ(o.successes, 2);
}

TEST_F(CVADSDKTest, NoAdMeansTheFailureReport) {
  // With filling switched off the simulated SDK has no ad to offer, so the request ends in a
  // failure and no panel opens.
  kz::Settings::Set("AD_SIM_FILL", "false");
  CorvaneCVADSDKAndroid* native = Native();
  Outcome o;
  native->ShowInterstitial(o.Success(), o.Fail());
  EXPECT_EQ(o.failures, 0);  // the report comes later, on the main loop
  kz::Engine::RunFrames(2);
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.successes, 0);
  EXPECT_TRUE(log.Contains("onShowFailedCallback"));
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

TEST_F(CVADSDKTest, AShowWhoseBridgeCallFailsEndsInOneFailureReport) {
  CorvaneCVADSDKAndroid* native = Native();
  kz::JavaBridge::UnregisterClass(CVADSDK::MGR_CLASS_NAME);  // the SDK's class is gone
  // The destructor registers the class again however the test is left, so later tests in the same
  // process find it.
  struct Restore {
    ~Restore() { VelmoBridgeDesktop::Register(); }
  } restore;
  for (bool video : {true, false}) {
    // The callbacks hold this object's address, so the frames that deliver the report must run
    // inside the loop body. A fresh one for each kind also starts both counts at 0.
    Outcome o;
    if (video) native->ShowRewardAd(o.Success(), o.Fail());
    else native->ShowInterstitial(o.Success(), o.Fail());
    EXPECT_EQ(o.failures, 0);  // reported on the main loop, as the SDK's own reports are
    kz::Engine::RunFrames(3);
    EXPECT_EQ(o.failures, 1) << (video ? "video" : "interstitial");
    EXPECT_EQ(o.successes, 0);
  }
  EXPECT_TRUE(log.Contains("showVideoAd failed"));
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
}

// Calls the report directly with no show before it, so there is no stored failure action. It must
// log that instead of calling an empty function.
TEST_F(CVADSDKTest, FailureReportWithoutACallbackSaysSo) {
  CVADSDK::Instance()->onShowFailedCallback("x");
  EXPECT_TRUE(log.Contains("onShowFailedCallback - failAction is null"));
}

TEST_F(CVADSDKTest, ATapOnTheCardIsReportedAsAClick) {
  CorvaneCVADSDKAndroid* native = Native();
  Outcome o;
  native->ShowInterstitial(o.Success(), o.Fail());
  kz::Engine::RunFrames(2);
  ASSERT_NE(SponsoredAdPanel::Current(), nullptr);
  // A tap on the ad is only reported: it neither grants the reward nor closes the panel.
  SponsoredAdPanel::Current()->OnClickAd();
  kz::Engine::RunFrames(2);
  EXPECT_TRUE(log.Contains("onADClickCallback"));
  EXPECT_EQ(o.successes, 0);
  SponsoredAdPanel::Current()->OnClickClose();  // before the countdown: not yet
  EXPECT_NE(SponsoredAdPanel::Current(), nullptr);
}

// Keeps the banner reports in one list, so their order is checked along with their number. Only
// the error report keeps its message.
struct BannerRecorder : ICVADSDKBannerCallback {
  std::vector<std::string> heard;
  void onBannerShow(const std::string&) override { heard.push_back("show"); }
  void onBannerClose(const std::string&) override { heard.push_back("close"); }
  void onBannerError(const std::string& m) override { heard.push_back("error " + m); }
};

TEST_F(CVADSDKTest, BannerReportsReachTheListener) {
  CorvaneCVADSDKAndroid* native = Native();
  BannerRecorder listener;
  CVADSDK::Instance()->SetBannerListener(&listener);
  CVADSDK::Instance()->SetBannerLayoutGravity(CVADBannerGravity::TOP);
  // Set before the banner is shown, since the strip's label and title are checked for this
  // language; the fixture starts in English.
  kz::Application::SetSystemLanguage("ja");
  native->ShowBanner();
  kz::Engine::RunFrames(2);
  kz::GameObject* strip = kz::Find("SponsoredBanner/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->transform().localPosition.y, 0);  // at the top edge
  // In the sponsored card's language: with no game language saved, the device's.
  EXPECT_EQ(strip->transform().Find("Label")->GetComponent<kz::Image>()->sprite->path,
            "Sprite/Localize/Ja/label_sponsored");
  EXPECT_EQ(strip->transform().Find("Title")->GetComponent<kz::Text>()->text, "クザロ");
  native->HideBanner();
  kz::Engine::RunFrames(2);
  // Filling is turned off only after the first banner was shown and hidden, so the second request
  // adds an error as the third report.
  kz::Settings::Set("AD_SIM_FILL", "false");
  native->ShowBanner();
  kz::Engine::RunFrames(2);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"show", "close", "error no ad"}));
  // The listener is a local variable, so it is detached before it goes out of scope.
  CVADSDK::Instance()->SetBannerListener(nullptr);
}

}  // namespace
