/*
 * Gives the game a single entry to interstitials and rewarded videos, whichever adapters
 * CorvaneAdMgr has chosen. Init prepares the preferences and the adapters, then a delayed call to
 * RequestAds fetches the interstitial setting and starts the first loads. Later loads are not
 * requested from here. The fetched setting lands in a static counter that the game reads through
 * InstCounter; this code does not count game overs itself.
 */
#include "services/ads/GameAdManager.h"

#include <cctype>
#include <climits>

#include "framework/native/CVCoreUtils.h"
#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "services/ads/CorvaneAdMgr.h"
#include "services/ads/plugins/AdSimulation.h"
#include "services/analytics/CorvaneTrackerMgr.h"
#include "services/houseads/LentroAdAdc.h"

KZ_REGISTER(GameAdManager, kz::Component, t) {
  t.Op("Init", &GameAdManager::Init);
  t.Op("RequestAds", &GameAdManager::RequestAds);
  t.Op("ShowInterstitial", &GameAdManager::ShowInterstitial);
}

namespace {
// The counter is process state; a fresh start begins at the default again.
const bool gResetHook =
    (kz::Engine::AddResetHook([] { GameAdManager::mDefaultInstCounter = GameAdManager::kDefaultInstCounter; }), true);

// Shared by every interstitial: the game does not wait for the outcome.
const GameAdManager::Action& DoNothing() {
  static const GameAdManager::Action nothing = [] {};
  return nothing;
}
}  // namespace

void GameAdManager::Init() {
  XPlayerPrefs::Init();
  // RequestAds and ShowInterstitial return without doing anything until this is set, so it has to
  // be true before the delayed call runs.
  isInit = true;
  CorvaneAdMgr::Instance()->Init();
  StartCoroutine(CallOnDelay(static_cast<float>(kRequestDelaySeconds), [this] { RequestAds(); }));
}

kz::Routine GameAdManager::CallOnDelay(float t, Action callback) {
  co_await kz::Wait(t);
  if (callback) callback();
}

void GameAdManager::RequestAds() {
  if (!isInit) {
    kz::Debug::LogError("GameAdManager is not init, return");
    return;
  }
  AdSim::Trace("GameAdManager RequestAds");
  FetchAdConfig();
  // The interstitial and the video may come from different adapters, so each is requested from its
  // own plug-in.
  CorvaneAdMgr::Instance()->GetInstPlugin()->RequestInterstitial();
  CorvaneAdMgr::Instance()->GetRewardPlugin()->RequestReward();
}

// Trims white space, takes one optional sign, then accepts digits only. " +3 " gives 3 and "-5"
// gives -5, while "3a" and "3.5" give 0.
int GameAdManager::ParseShowRate(const std::string& text) {
  size_t i = 0, end = text.size();
  while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks alone and a bare sign all end here.
  if (i == end) return 0;
  long long value = 0;
  for (; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + (text[i] - '0');
    // Stops long inputs before the long long can overflow. The limit is one above INT_MAX so that
    // the digits of INT_MIN still pass; the same digits without a minus are turned down by the
    // range check after the loop.
    if (value > static_cast<long long>(INT_MAX) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return 0;
  return static_cast<int>(value);
}

void GameAdManager::FetchAdConfig() {
  // Copied into the success handler, which therefore does not depend on this local variable still
  // existing when the answer arrives.
  const std::string channelID = CorvaneTrackerMgr::Instance()->GetChannelID();
  LentroAdAdc::FetchLentroAdcInfo(
      kBundleName, channelID,
      [channelID](const SimpleWebview::WebAdInfo& info) {
        AdSim::Trace("GameAdManager fetched cfg_show_rate " + info.cfg_show_rate);
        const int count = ParseShowRate(info.cfg_show_rate);
        // Covers zero, negative numbers and unreadable text, which ParseShowRate also turns into
        // 0; the counter keeps its earlier value.
        if (count < 1) return;
        kz::Debug::LogWarning("[FetchAdConfig] fetch adc info, inst count :" + std::to_string(count) +
                              ", bundleID:" + kBundleName + ", channelID:" + channelID);
        // The counter is static and the handler captures no manager, so storing the answer does
        // not need this object to be alive.
        mDefaultInstCounter = count;
        AdSim::Trace("GameAdManager InstCounter " + std::to_string(count));
      },
      [](const std::string& err) { kz::Debug::LogError("[FetchAdConfig] ERROR " + err); });
}

void GameAdManager::ShowInterstitial() {
  if (!isInit) {
    kz::Debug::Log("GameAdManager is not init, return");
    return;
  }
  kz::Debug::Log("Show Interstitial ad");
  AdSim::Trace("GameAdManager ShowInterstitial");
  CorvaneAdMgr::Instance()->GetInstPlugin()->ShowInterstitial(DoNothing(), DoNothing());
}

void GameAdManager::ShowVideo(Action successAction, Action failAction) {
  kz::Debug::Log("Show video ad");
  AdSim::Trace("GameAdManager ShowVideo");
  CorvaneAdTemplate* reward = CorvaneAdMgr::Instance()->GetRewardPlugin();
  if (reward->IsVideoAdAvaliable()) {
    // The callbacks are moved only in this branch, which returns; failAction is still intact for
    // the alert path below.
    reward->ShowRewardAd(std::move(successAction), std::move(failAction));
    return;
  }
  CVCoreUtils::ShowAlertDialog(kNoVideoTitle, kNoVideoText);
  if (failAction) failAction();
}

bool GameAdManager::getRewardOK() {
  // Stricter than ShowVideo, which asks the adapter alone: a loaded video counts as unavailable
  // here while the network is unreachable.
  if (kz::Application::internetReachability() == kz::NetworkReachability::NotReachable) return false;
  return CorvaneAdMgr::Instance()->GetRewardPlugin()->IsVideoAdAvaliable();
}
