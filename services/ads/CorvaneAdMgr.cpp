/*
 * Picks the adapter component for each kind of ad and initialises it. Init uses an adapter that is
 * already set, or asks GetInstPlugin and GetRewardPlugin, which both go through Choose. Choose
 * looks at the editor flag, then the setting, then the configuration, and Take finds or adds the
 * component on this object. The configuration is shared statically and loaded on first use.
 */
#include "services/ads/CorvaneAdMgr.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "services/ads/CorvaneAdPCStub.h"
#include "services/ads/CorvaneAdmobAd.h"
#include "services/ads/CorvaneCVADSDKAndroid.h"
#include "services/ads/CorvaneInmobiAd.h"
#include "services/ads/CorvaneMobGIAds.h"
#include "framework/native/DeviceRuntime.h"

KZ_REGISTER(CorvaneAdMgr, kz::Component, t) {
  t.Op("Init", &CorvaneAdMgr::Init);
}

namespace {
// A fresh start reads the configuration again, as a new process would.
const bool gResetHook = (kz::Engine::AddResetHook([] { CorvaneAdMgr::mScriptableCVADConfig.reset(); }), true);
}  // namespace

std::shared_ptr<ScriptableCVADConfig> CorvaneAdMgr::GetConfig() {
  if (!mScriptableCVADConfig) {
    // A missing asset leaves the pointer null, so the next call tries to load it again.
    mScriptableCVADConfig = ScriptableCVADConfig::LoadAsset();
    if (mScriptableCVADConfig) mScriptableCVADConfig->LoadConfigureJson();
  }
  return mScriptableCVADConfig;
}

std::optional<std::string> CorvaneAdMgr::GetAdConfigureID(const std::string& key) {
  auto config = GetConfig();
  return config ? config->GetAdConfigureID(key) : std::nullopt;
}

void CorvaneAdMgr::Init() {
  if (isInit) return;
  // Set before the work starts, so a repeated or nested call returns at once.
  isInit = true;
  gameObject()->SetName(kObjectName);
  // An adapter assigned beforehand is kept and bypasses Choose, so the setting and configuration
  // do not affect it.
  CorvaneAdTemplate* inst = instAdTemplateTemplate ? instAdTemplateTemplate.get() : GetInstPlugin();
  inst->Init();
  CorvaneAdTemplate* reward = rewardAdTemplate ? rewardAdTemplate.get() : GetRewardPlugin();
  reward->Init();
}

CorvaneAdTemplate* CorvaneAdMgr::GetInstPlugin() {
  instAdTemplateTemplate = Choose(&ScriptableCVADConfig::AndroidInstPlatform);
  return instAdTemplateTemplate.get();
}

CorvaneAdTemplate* CorvaneAdMgr::GetRewardPlugin() {
  rewardAdTemplate = Choose(&ScriptableCVADConfig::AndroidVideoPlatform);
  return rewardAdTemplate.get();
}

template <class Adapter>
CorvaneAdTemplate* CorvaneAdMgr::Take() {
  // One component per adapter type: with AD_ADAPTER=admob, interstitials and rewarded videos share
  // a single CorvaneAdmobAd. Init then calls that adapter's Init twice, so adapters have to accept
  // a second call.
  if (auto* existing = GetComponent<Adapter>()) return existing;
  return gameObject()->AddComponent<Adapter>();
}

CorvaneAdTemplate* CorvaneAdMgr::Choose(E_AndroidAdPlatform ScriptableCVADConfig::*kind) {
  const std::string forced = kz::Settings::Get(kAdapterSetting, "config");
  if (DeviceRuntime::IsEditor() || forced == "stub") return Take<CorvaneAdPCStub>();
  if (forced == "cvadsdk") return Take<CorvaneCVADSDKAndroid>();
  if (forced == "admob") return Take<CorvaneAdmobAd>();
  if (forced == "inmobi") return Take<CorvaneInmobiAd>();
  if (forced == "mobgi") return Take<CorvaneMobGIAds>();
  // An empty setting counts as "config"; an unknown name is logged and then treated the same way.
  if (forced != "config" && !forced.empty())
    kz::Debug::LogWarning(std::string(kAdapterSetting) + "=" + forced + " is not an adapter; the configuration chooses");

  auto config = GetConfig();
  if (!config) {
    kz::Debug::LogWarning("Ad config ScriptableCVADConfig not found");
    return Take<CorvaneAdPCStub>();
  }
  // The member pointer selects which platform field is read: AndroidInstPlatform for
  // interstitials, AndroidVideoPlatform for rewarded videos. With INMOBI in the first and
  // GOOGLE_ADMOB in the second, the two kinds get different adapters.
  switch ((*config).*kind) {
    case E_AndroidAdPlatform::CVADSDK: return Take<CorvaneCVADSDKAndroid>();
    case E_AndroidAdPlatform::INMOBI: return Take<CorvaneInmobiAd>();
    case E_AndroidAdPlatform::GOOGLE_ADMOB: return Take<CorvaneAdmobAd>();
    // A platform without an adapter here gets the stub, so callers always have a component to
    // call.
    default: return Take<CorvaneAdPCStub>();
  }
}
