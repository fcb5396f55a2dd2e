#pragma once
// The AdMob adapter. Identifiers "admob.appid", "admob.banner", "admob.inst", "admob.video".
// Failed loads of the interstitial and the video are retried 10 s later, drawing on one budget
// of five reloads shared by both kinds. An interstitial that closes without having reported
// that it opened runs neither callback.
#include <memory>
#include <string>

#include "platform/time/Routine.h"
#include "services/ads/CorvaneAdTemplate.h"
#include "services/ads/plugins/GoogleMobileAds.h"

class CorvaneAdmobAd : public CorvaneAdTemplate {
 public:
  static constexpr double kRetrySeconds = 10;

  void Init() override;
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestReward() override;
  bool IsVideoAdAvaliable() override;
  void ShowRewardAd(Action successCallback, Action failCallback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial(Action successCallback, Action failCallback) override;

  std::shared_ptr<GoogleMobileAds::BannerView> bannerView;
  std::shared_ptr<GoogleMobileAds::InterstitialAd> interstitial;
  std::shared_ptr<GoogleMobileAds::RewardBasedVideoAd> rewardBasedVideo;
  GoogleMobileAds::AdRequest request;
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
  int inst_retry_times = 5;

 private:
  void CheckAllID();
  static std::string Id(const char* key);

  void HandleOnInstAdLoaded();
  void HandleOnInstAdFailedToLoad(const std::string& message);
  void HandleOnInstAdOpened();
  void HandleOnInstAdClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoClosed();

  // Takes one reload from the shared budget; false when it is spent.
  bool TakeRetry();
  kz::Routine RetryAfterDelay(bool video);

  bool videoHandlersAttached_ = false;
};
