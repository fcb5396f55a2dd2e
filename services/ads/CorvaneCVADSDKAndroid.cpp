/*
 * Passes shows and banner calls straight to the single CVADSDK instance and hands the callbacks
 * over without keeping them. The request methods are not overridden, so the base class's empty
 * ones apply. The two registered operations switch the framework's game pause on and off.
 */
#include "services/ads/CorvaneCVADSDKAndroid.h"

#include "framework/lifecycle/CorvaneSystem.h"
#include "platform/core/Registry.h"
#include "services/ads/CVADSDK.h"

KZ_REGISTER(CorvaneCVADSDKAndroid, CorvaneAdTemplate, t) {
  t.Op("SEND_GAME_PAUSE", &CorvaneCVADSDKAndroid::SEND_GAME_PAUSE);
  t.Op("SEND_GAME_LIVE", &CorvaneCVADSDKAndroid::SEND_GAME_LIVE);
}

void CorvaneCVADSDKAndroid::Init() {
  // The flag belongs to this object, not to the process: a second Init on it does nothing, while
  // another adapter object would call Initialize again.
  if (bridgeInitialized_) return;
  bridgeInitialized_ = true;
  CVADSDK::Instance()->Initialize();
}

void CorvaneCVADSDKAndroid::ShowRewardAd(Action successCallback, Action failCallback) {
  CVADSDK::Instance()->ShowVideoAd(std::move(successCallback), std::move(failCallback));
}

void CorvaneCVADSDKAndroid::ShowInterstitial(Action successCallback, Action failCallback) {
  CVADSDK::Instance()->ShowInterstitialAd(std::move(successCallback), std::move(failCallback));
}

void CorvaneCVADSDKAndroid::ShowBanner() { CVADSDK::Instance()->ShowBannerAd(); }
void CorvaneCVADSDKAndroid::HideBanner() { CVADSDK::Instance()->HideBannerAd(); }

void CorvaneCVADSDKAndroid::SEND_GAME_PAUSE() { CorvaneSystem::SetGamePauseActive(true); }
void CorvaneCVADSDKAndroid::SEND_GAME_LIVE() { CorvaneSystem::SetGamePauseActive(false); }
