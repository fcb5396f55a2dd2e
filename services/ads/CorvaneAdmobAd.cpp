/*
 * Turns the game's requests and shows into AdMob objects and their events. Init reads the
 * identifiers first and clears a flag for each kind that has none; the requests and shows then
 * test those flags. A show stores its callbacks in members, and the close event later takes them
 * out, runs one and asks for the next ad. A failed interstitial or video load goes through
 * TakeRetry and a wait before the same request method runs again. Banners stand apart: they carry
 * no callbacks and are not retried here.
 */
#include "services/ads/CorvaneAdmobAd.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/CorvaneAdMgr.h"
#include "services/ads/ScriptableCVADConfig.h"

KZ_REGISTER(CorvaneAdmobAd, CorvaneAdTemplate, t) {}

using namespace GoogleMobileAds;

// Turns a missing identifier into an empty string, which hides the difference; callers therefore
// test the matching bHas flag before they use the result.
std::string CorvaneAdmobAd::Id(const char* key) { return CorvaneAdMgr::GetAdConfigureID(key).value_or(""); }

// The flags start true and are only ever cleared here, so running it again cannot bring a kind
// back. Without an app id all four fall, whatever else is configured; with an app id and only
// "admob.inst" missing, the banner and the video stay on.
void CorvaneAdmobAd::CheckAllID() {
  if (!ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID("admob.appid"))) {
    bHasAppId = bHasBannerId = bHasInstId = bHasVideoId = false;
    return;
  }
  if (!ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID("admob.banner"))) bHasBannerId = false;
  if (!ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID("admob.inst"))) bHasInstId = false;
  if (!ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID("admob.video"))) bHasVideoId = false;
}

void CorvaneAdmobAd::Init() {
  CheckAllID();
  // Leaves mInitialized false, which later makes ShowRewardAd take its failure path.
  if (!bHasAppId) return;
  kz::Debug::Log("CorvaneAdmobAd::Init()");
  mInitialized = true;
  MobileAds::Initialize(Id("admob.appid"));
}

// ---- banner -----------------------------------------------------------------------------------

void CorvaneAdmobAd::RequestBanner() {
  if (!bHasBannerId) return;
  if (bannerView) bannerView->Destroy();
  // Only builds the view and attaches the logging handlers. The load is left to ShowBanner, unlike
  // the interstitial and the video, which load within their request.
  bannerView = std::make_shared<BannerView>(Id("admob.banner"), AdSize::Banner(), AdPosition::Bottom);
  bannerView->OnAdLoaded += [] { kz::Debug::Log("[Admob]HandleOnBannerAdLoaded event received"); };
  bannerView->OnAdFailedToLoad +=
      [](const AdFailedToLoadEventArgs&) { kz::Debug::Log("[Admob]HandleOnBannerAdFailedToLoad event received"); };
  bannerView->OnAdOpening += [] { kz::Debug::Log("[Admob]HandleOnBannerAdOpened event received"); };
}

void CorvaneAdmobAd::ShowBanner() {
  if (!bHasBannerId) return;
  // RequestBanner returns early only on the flag already tested above, so bannerView is set when
  // the next line dereferences it.
  if (!bannerView) RequestBanner();
  bannerView->LoadAd(AdRequest::Build());
}

void CorvaneAdmobAd::HideBanner() {
  if (!bHasBannerId) return;
  if (bannerView) bannerView->Destroy();
  // Dropping the pointer makes the next ShowBanner build a new view instead of loading into the
  // destroyed one.
  bannerView.reset();
}

// ---- interstitial -----------------------------------------------------------------------------

void CorvaneAdmobAd::RequestInterstitial() {
  if (!bHasInstId) return;
  // The replaced object is freed so that it can report nothing more.
  if (interstitial) interstitial->Destroy();
  // Each load gets a new object, so the handlers have to be attached again every time.
  interstitial = std::make_shared<InterstitialAd>(Id("admob.inst"));
  interstitial->OnAdLoaded += kz::Bind(this, &CorvaneAdmobAd::HandleOnInstAdLoaded);
  interstitial->OnAdFailedToLoad += kz::Bind(this, [](CorvaneAdmobAd& self, const AdFailedToLoadEventArgs& e) {
    self.HandleOnInstAdFailedToLoad(e.Message);
  });
  interstitial->OnAdOpening += kz::Bind(this, &CorvaneAdmobAd::HandleOnInstAdOpened);
  interstitial->OnAdClosed += kz::Bind(this, &CorvaneAdmobAd::HandleOnInstAdClosed);
  request = AdRequest::Build();
  interstitial->LoadAd(request);
}

void CorvaneAdmobAd::ShowInterstitial(Action successCallback, Action failCallback) {
  // Cleared per show, so that an opening reported for an earlier ad cannot count for this one.
  isInstOpened = false;
  onInstComplete = successCallback;
  onInstFail = failCallback;
  if (interstitial && bHasInstId) {
    if (interstitial->IsLoaded()) {
      interstitial->Show();
    } else if (Action fail = onInstFail) {
      // Runs from a local copy: a callback that starts another show overwrites onInstFail while
      // this one is still executing.
      fail();
    }
    return;
  }
  if (failCallback) failCallback();
}

void CorvaneAdmobAd::HandleOnInstAdOpened() {
  kz::Debug::Log("[Admob]HandleOnInstAdOpened event received");
  isInstOpened = true;
}

// Requests the next interstitial before running the callback, so a reload is already under way
// when the game continues. The old object is released first, and RequestInterstitial then finds
// nothing left to destroy.
void CorvaneAdmobAd::HandleOnInstAdClosed() {
  kz::Debug::Log("[Admob]HandleOnInstAdClosed event received");
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  RequestInterstitial();
  if (isInstOpened) {
    // A caller that gave no success callback gets its failure callback here, so an opened ad still
    // reports its end if either was supplied.
    Action done = onInstComplete ? onInstComplete : onInstFail;
    // Both members are emptied before the call, because the callback may start a show that stores
    // new ones.
    onInstComplete = nullptr;
    onInstFail = nullptr;
    isInstOpened = false;
    if (done) done();
  }
  isInstOpened = false;
}

void CorvaneAdmobAd::HandleOnInstAdLoaded() { kz::Debug::Log("[Admob]HandleOnInstAdLoaded event received"); }

void CorvaneAdmobAd::HandleOnInstAdFailedToLoad(const std::string& message) {
  kz::Debug::Log("[Admob]HandleOnInstAdFailedToLoad event received" + message);
  // With the starting budget of 5, the first five failures each start a wait and the sixth is only
  // logged. No method of this class refills the budget, though a later close still requests a new
  // ad.
  if (TakeRetry()) StartCoroutine(RetryAfterDelay(false));
}

// ---- rewarded video ---------------------------------------------------------------------------

void CorvaneAdmobAd::RequestReward() {
  if (!bHasVideoId) return;
  rewardBasedVideo = RewardBasedVideoAd::Instance();
  // Instance() hands out one shared object, so the handlers are attached only once. Attaching them
  // on every request would run the close handler several times for one video.
  if (!videoHandlersAttached_) {
    videoHandlersAttached_ = true;
    rewardBasedVideo->OnAdLoaded += kz::Bind(this, &CorvaneAdmobAd::HandleRewardBasedVideoLoaded);
    rewardBasedVideo->OnAdFailedToLoad += kz::Bind(this, [](CorvaneAdmobAd& self, const AdFailedToLoadEventArgs& e) {
      self.HandleRewardBasedVideoFailedToLoad(e.Message);
    });
    rewardBasedVideo->OnAdClosed += kz::Bind(this, &CorvaneAdmobAd::HandleRewardBasedVideoClosed);
  }
  rewardBasedVideo->LoadAd(AdRequest::Build(), Id("admob.video"));
}

// The pointer is null until the first RequestReward, hence the test before IsLoaded.
bool CorvaneAdmobAd::IsVideoAdAvaliable() { return bHasVideoId && rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void CorvaneAdmobAd::ShowRewardAd(Action successCallback, Action failCallback) {
  // Without a request, an Init that found the app id, or a video identifier, the stored callbacks
  // are left alone and only the caller's failCallback runs.
  if (rewardBasedVideo && mInitialized && bHasVideoId) {
    onVideoComplete = successCallback;
    onVideoFail = failCallback;
    if (rewardBasedVideo->IsLoaded()) {
      rewardBasedVideo->Show();
    } else if (Action fail = onVideoFail) {
      fail();
    }
    return;
  }
  if (failCallback) failCallback();
}

void CorvaneAdmobAd::HandleRewardBasedVideoLoaded() {
  kz::Debug::Log("[Admob]HandleRewardBasedVideoLoaded event received");
}

void CorvaneAdmobAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  kz::Debug::Log("[Admob]HandleRewardBasedVideoFailedToLoad" + message);
  if (TakeRetry()) StartCoroutine(RetryAfterDelay(true));
}

void CorvaneAdmobAd::HandleRewardBasedVideoClosed() {
  kz::Debug::Log("[Admob]HandleRewardBasedVideoClosed event received");
  // Taken out first: the callback may ask for the next video, which stores its own.
  Action done = std::move(onVideoComplete);
  onVideoComplete = nullptr;
  onVideoFail = nullptr;
  if (done) done();
  RequestReward();
}

// ---- reloads ----------------------------------------------------------------------------------

// The reload is taken from the budget when the failure arrives, not after the wait: an
// interstitial and a video failing together must not both see the last reload as free.
bool CorvaneAdmobAd::TakeRetry() {
  if (inst_retry_times <= 0) return false;
  --inst_retry_times;
  return true;
}

kz::Routine CorvaneAdmobAd::RetryAfterDelay(bool video) {
  co_await kz::Wait(kRetrySeconds);
  // Goes back through the ordinary request, so a retried interstitial is a new object while a
  // retried video reloads the shared one.
  if (video) RequestReward();
  else RequestInterstitial();
}
