#pragma once
// The MobGI aggregation adapter (no Android setting selects it; AD_ADAPTER=mobgi does on the
// desktop). Identifiers "mobgi.appid", "mobgi.banner", "mobgi.inst", "mobgi.video". MobGI loads
// videos by itself; interstitials are preloaded on request. No banners.
#include "services/ads/CorvaneAdTemplate.h"

class CorvaneMobGIAds : public CorvaneAdTemplate {
 public:
  void Init() override;
  void RequestInterstitial() override;
  void RequestReward() override;
  bool IsVideoAdAvaliable() override;
  void ShowRewardAd(Action successCallback, Action failCallback) override;
  void ShowInterstitial(Action successCallback, Action failCallback) override;

  bool mInitialized = false;
  bool bHasAppId = true;
  bool bHasBannerId = true;
  bool bHasInstId = true;
  bool bHasVideoId = true;
  bool isInstOpened = false;
  Action onInstComplete;
  Action onInstFail;
  Action onVideoComplete;
  Action onVideoFail;

 private:
  void CheckAllID();
  void OnInterstitialEvent(const std::string& eventName);
  void OnVideoEvent(const std::string& eventName);
};
