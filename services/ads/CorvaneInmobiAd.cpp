/*
 * Drives InMobi banners, interstitials and rewarded videos from the configured identifiers. Init
 * clears the flags of kinds without an identifier and makes the plug-in object, which is shared by
 * the whole process, while the ad objects and callbacks belong to the adapter. Requests create an
 * ad object, attach handlers and, except for banners, load it. An interstitial answers its caller
 * within the show call; a video keeps the callbacks until it is dismissed or fails to display.
 * Load failures start delayed reloads as long as their budget lasts.
 */
#include "services/ads/CorvaneInmobiAd.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/CorvaneAdMgr.h"

KZ_REGISTER(CorvaneInmobiAd, CorvaneAdTemplate, t) {}

using namespace InMobiAds;

namespace {
std::shared_ptr<InMobiPlugin> gPlugin;
// The comma expression registers the hook during static initialization and yields true only to
// give the constant a value. After a reset the pointer is empty, so the next Init makes a new
// plug-in.
const bool gResetHook = (kz::Engine::AddResetHook([] { gPlugin.reset(); }), true);

std::string Id(const char* key) { return CorvaneAdMgr::GetAdConfigureID(key).value_or(""); }
bool Present(const char* key) { return ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID(key)); }
}  // namespace

std::shared_ptr<InMobiPlugin> CorvaneInmobiAd::Plugin() { return gPlugin; }

// Clears flags and never sets them again. A missing app id switches off every kind; a missing
// "inmobi.banner" alone switches off just the banners.
void CorvaneInmobiAd::CheckAllID() {
  if (!Present("inmobi.appid")) {
    bHasAppId = bHasBannerId = bHasInstId = bHasVideoId = false;
    return;
  }
  if (!Present("inmobi.banner")) bHasBannerId = false;
  if (!Present("inmobi.inst")) bHasInstId = false;
  if (!Present("inmobi.video")) bHasVideoId = false;
}

void CorvaneInmobiAd::Init() {
  CheckAllID();
  if (!bHasAppId) return;
  kz::Debug::Log("CorvaneInmobiAd::Init()");
  Initialized = true;
  // Initialized is set per adapter but the plug-in once per process: a second adapter reuses the
  // existing object, made with the app id read at that time.
  if (!gPlugin) gPlugin = std::make_shared<InMobiPlugin>(Id("inmobi.appid"));
}

// ---- banner -----------------------------------------------------------------------------------

void CorvaneInmobiAd::RequestBanner() {
  if (!bHasBannerId) return;
  if (banner) banner->Destroy();
  banner = std::make_shared<InMobiBanner>(Id("inmobi.banner"), 320, 50, BannerPosition::BottomCenter);
  // The banner holds this handler, so capturing a shared pointer to itself would form a cycle and
  // keep the banner alive after HideBanner drops it.
  std::weak_ptr<InMobiBanner> weak = banner;
  banner->OnLoadSucceeded += [weak] {
    if (auto b = weak.lock()) {
      b->SetEnableAutoRefresh(true);
      b->SetRefreshInterval(kBannerRefreshSeconds);
    }
  };
  banner->OnLoadFailed += kz::Bind(this, [](CorvaneInmobiAd& self, const std::string& message) {
    kz::Debug::Log("[Inmobi]Banner failed to load " + message);
    // Banners draw on retry_times, not on the shared budget: fifteen failures each start a 1 s
    // wait, and the sixteenth is only logged.
    if (self.retry_times > 0) {
      --self.retry_times;
      self.StartCoroutine(self.RetryBannerAfterDelay());
    }
  });
}

void CorvaneInmobiAd::ShowBanner() {
  if (!bHasBannerId) return;
  // The flag tested above is the one thing that stops RequestBanner early, so banner is set for
  // the load below.
  if (!banner) RequestBanner();
  banner->Load();
}

void CorvaneInmobiAd::HideBanner() {
  if (!bHasBannerId) return;
  if (banner) banner->Destroy();
  banner.reset();
}

kz::Routine CorvaneInmobiAd::RetryBannerAfterDelay() {
  co_await kz::Wait(kBannerRetrySeconds);
  // Reads the member after the wait. A banner hidden meanwhile leaves nothing to load, and one
  // hidden and shown again means the new object is loaded.
  if (banner) banner->Load();
}

// ---- interstitial -----------------------------------------------------------------------------

void CorvaneInmobiAd::RequestInterstitial() {
  if (!bHasInstId) return;
  kz::Debug::Log("[Inmobi]Try load inst ad");
  interstitial = std::make_shared<InMobiInterstitial>(Id("inmobi.inst"), false);
  interstitial->OnAdLoadFailed += kz::Bind(this, [](CorvaneInmobiAd& self, const std::string& message) {
    kz::Debug::Log("[Inmobi]Interstitial failed to load " + message);
    if (self.TakeRetry()) self.StartCoroutine(self.RetryAfterDelay(false));
  });
  // Dismissal and leaving the application both replace the object and load another, so that a
  // later show can find an ad ready.
  interstitial->OnAdDismissed += kz::Bind(this, &CorvaneInmobiAd::RequestInterstitial);
  interstitial->OnUserLeftApplication += kz::Bind(this, &CorvaneInmobiAd::RequestInterstitial);
  interstitial->Load();
}

void CorvaneInmobiAd::ShowInterstitial(Action successCallback, Action failCallback) {
  if (Initialized && bHasInstId) {
    if (interstitial && interstitial->IsReady()) {
      interstitial->Show();
      // Runs right after Show returns and does not wait for dismissal, which is why no
      // interstitial callbacks are stored in this class.
      if (successCallback) successCallback();
      return;
    }
    kz::Debug::Log("[Inmobi]Interstitial is not ready yet");
  }
  if (failCallback) failCallback();
}

// ---- rewarded video ---------------------------------------------------------------------------

void CorvaneInmobiAd::RequestReward() {
  if (!bHasVideoId) return;
  kz::Debug::Log("[Inmobi]Try load reward ad");
  rewardedVideo = std::make_shared<InMobiInterstitial>(Id("inmobi.video"), true);
  rewardedVideo->OnAdLoadFailed += kz::Bind(this, [](CorvaneInmobiAd& self, const std::string& message) {
    kz::Debug::Log("[Inmobi]Rewarded video failed to load " + message);
    if (self.TakeRetry()) self.StartCoroutine(self.RetryAfterDelay(true));
  });
  rewardedVideo->OnAdDismissed += kz::Bind(this, [](CorvaneInmobiAd& self) {
    // Moved out and cleared before the call, since the callback may start another show that stores
    // its own pair. The next video is requested only after the callback returns.
    Action done = std::move(self.onVideoComplete);
    self.onVideoComplete = nullptr;
    self.onVideoFail = nullptr;
    if (done) done();
    self.RequestReward();
  });
  rewardedVideo->OnAdDisplayFailed += kz::Bind(this, [](CorvaneInmobiAd& self) {
    Action fail = std::move(self.onVideoFail);
    // The success callback is dropped together with the failure one, so a dismissal reported
    // afterwards finds nothing to run and the caller hears one outcome.
    self.onVideoComplete = nullptr;
    self.onVideoFail = nullptr;
    if (fail) fail();
  });
  rewardedVideo->Load();
}

void CorvaneInmobiAd::ShowRewardAd(Action successCallback, Action failCallback) {
  if (Initialized && bHasVideoId) {
    if (rewardedVideo && rewardedVideo->IsReady()) {
      // Stored only once the video is known to be ready: a refused show runs its own failCallback
      // and leaves the callbacks of an earlier, still running show in place.
      onVideoComplete = successCallback;
      onVideoFail = failCallback;
      rewardedVideo->Show();
      return;
    }
    kz::Debug::Log("[Inmobi]Rewarded video ad is not ready yet");
  }
  if (failCallback) failCallback();
}

// ---- reloads ----------------------------------------------------------------------------------

// Taken when the failure arrives, so that two kinds failing together cannot overdraw it.
bool CorvaneInmobiAd::TakeRetry() {
  // Both kinds count down the same number: after ten interstitial and five video failures it is 0,
  // and the next failure of either kind starts no wait.
  if (inst_retry_times <= 0) return false;
  --inst_retry_times;
  return true;
}

kz::Routine CorvaneInmobiAd::RetryAfterDelay(bool video) {
  co_await kz::Wait(kRetrySeconds);
  if (video) RequestReward();
  else RequestInterstitial();
}
