#pragma once
// The adapter of the maker's native ad SDK. The SDK loads by itself, so a video always counts as
// available; a shown ad succeeds when the SDK reports it closed (see CVADSDK).
#include "services/ads/CorvaneAdTemplate.h"

class CorvaneCVADSDKAndroid : public CorvaneAdTemplate {
 public:
  void Init() override;
  bool IsVideoAdAvaliable() override { return true; }
  void ShowRewardAd(Action successCallback, Action failCallback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial(Action successCallback, Action failCallback) override;

  // The framework pause around a native ad; nothing in the game calls them.
  void SEND_GAME_PAUSE();
  void SEND_GAME_LIVE();

 private:
  bool bridgeInitialized_ = false;
};
