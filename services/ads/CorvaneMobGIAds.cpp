/*
 * Connects the game's ad requests to MobGI, which reports what happens as named events. Init must
 * find the app id before the requests do anything; it then starts the interstitial and video
 * modules that have an identifier. The requests install the listeners, a show stores the
 * callbacks, and the event handlers match the event name and run one of them. Requests have to
 * come before shows, because the stored callbacks are run only from those listeners.
 */
#include "services/ads/CorvaneMobGIAds.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/CorvaneAdMgr.h"
#include "services/ads/plugins/MobGIPlugin.h"

KZ_REGISTER(CorvaneMobGIAds, CorvaneAdTemplate, t) {}

namespace {
std::string Id(const char* key) { return CorvaneAdMgr::GetAdConfigureID(key).value_or(""); }
bool Present(const char* key) { return ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID(key)); }
}  // namespace

// A missing app id clears every flag and skips the other lookups; otherwise each kind depends on
// its own identifier. A cleared flag is not set again.
void CorvaneMobGIAds::CheckAllID() {
  if (!Present("mobgi.appid")) {
    bHasAppId = bHasBannerId = bHasInstId = bHasVideoId = false;
    return;
  }
  if (!Present("mobgi.banner")) bHasBannerId = false;
  if (!Present("mobgi.inst")) bHasInstId = false;
  if (!Present("mobgi.video")) bHasVideoId = false;
}

void CorvaneMobGIAds::Init() {
  CheckAllID();
  if (!bHasAppId) return;
  kz::Debug::Log("CorvaneMobGIAds::Init()");
  mInitialized = true;
  const std::string appId = Id("mobgi.appid");
  MobGI::ReportLogin(appId);
  // A module without an identifier is not started; the shows test the same flag before they ask
  // that module anything.
  if (bHasInstId) MobGI::Interstitial::Init(appId, {Id("mobgi.inst")}, false);
  if (bHasVideoId) MobGI::Video::Init(appId, Id("mobgi.video"), false);
}

void CorvaneMobGIAds::RequestInterstitial() {
  if (!mInitialized || !bHasInstId) return;
  // The listener is installed before the preload, so that events raised by the preload already
  // have a receiver.
  MobGI::Interstitial::SetListener(kz::Bind(this, [](CorvaneMobGIAds& self, const std::string& eventName,
                                                     const std::string&) { self.OnInterstitialEvent(eventName); }));
  MobGI::Interstitial::Preload(Id("mobgi.inst"));
}

void CorvaneMobGIAds::OnInterstitialEvent(const std::string& eventName) {
  if (eventName == MobGI::kInterstitialPresentScreen) {
    isInstOpened = true;
  } else if (eventName == MobGI::kInterstitialDismissScreen) {
    // The present event sets isInstOpened and the dismiss event reads it: present then dismiss
    // runs the success callback, dismiss alone runs the failure callback. Other events change
    // nothing.
    Action done = isInstOpened ? onInstComplete : onInstFail;
    // The state is reset before the callback runs, because the callback may show another
    // interstitial and store new values.
    onInstComplete = nullptr;
    onInstFail = nullptr;
    isInstOpened = false;
    if (done) done();
  }
}

// Loads nothing itself and only installs the listeners. Errors from the second listener are just
// logged; a stored callback is run through OnVideoEvent.
void CorvaneMobGIAds::RequestReward() {
  if (!mInitialized || !bHasVideoId) return;
  MobGI::Video::SetListener(kz::Bind(this, [](CorvaneMobGIAds& self, const std::string& eventName,
                                              const std::string&) { self.OnVideoEvent(eventName); }));
  MobGI::Video::SetErrorListener(
      [](const std::string& message) { kz::Debug::Log("[CorvaneMobGIAds] Got An Video Error :" + message); });
}

void CorvaneMobGIAds::OnVideoEvent(const std::string& eventName) {
  Action run;
  if (eventName == MobGI::kVideoCanSendReward || eventName == MobGI::kVideoCannotSendReward) run = onVideoComplete;
  else if (eventName == MobGI::kPlayVideoAdError) run = onVideoFail;
  else return;
  // The first event that ends a video empties both members, so a second one finds nothing to run.
  // Events outside the names tested above return earlier and keep the callbacks waiting.
  onVideoComplete = nullptr;
  onVideoFail = nullptr;
  if (run) run();
}

bool CorvaneMobGIAds::IsVideoAdAvaliable() { return bHasVideoId && MobGI::Video::IsReady(Id("mobgi.video")); }

// A show without a ready ad fails at once, so that every request gets its one callback.
void CorvaneMobGIAds::ShowInterstitial(Action successCallback, Action failCallback) {
  if (!mInitialized || !bHasInstId || !MobGI::Interstitial::IsReady(Id("mobgi.inst"))) {
    if (failCallback) failCallback();
    return;
  }
  // Reached only with a ready ad, so a refused show cannot disturb the flag or callbacks of one
  // still on screen.
  isInstOpened = false;
  onInstComplete = successCallback;
  onInstFail = failCallback;
  MobGI::Interstitial::Show(Id("mobgi.inst"));
}

void CorvaneMobGIAds::ShowRewardAd(Action successCallback, Action failCallback) {
  if (!mInitialized || !bHasVideoId || !MobGI::Video::IsReady(Id("mobgi.video"))) {
    if (failCallback) failCallback();
    return;
  }
  onVideoComplete = successCallback;
  onVideoFail = failCallback;
  MobGI::Video::Show(Id("mobgi.video"));
}
