#pragma once
// The InMobi adapter. Identifiers "inmobi.appid", "inmobi.banner", "inmobi.inst",
// "inmobi.video". Interstitial and video loads that fail are retried 10 s later from one budget
// of fifteen shared by both; a failed banner retries after 1 s from its own fifteen. An
// interstitial reports success as soon as it is shown.
#include <memory>

#include "platform/time/Routine.h"
#include "services/ads/CorvaneAdTemplate.h"
#include "services/ads/plugins/InMobiPlugin.h"

class CorvaneInmobiAd : public CorvaneAdTemplate {
 public:
  static constexpr double kRetrySeconds = 10;
  static constexpr double kBannerRetrySeconds = 1;
  static constexpr int kBannerRefreshSeconds = 30;

  void Init() override;
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestReward() override;
  void ShowRewardAd(Action successCallback, Action failCallback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial(Action successCallback, Action failCallback) override;

  // The process-wide plug-in object, made by the first Init with an app id.
  static std::shared_ptr<InMobiAds::InMobiPlugin> Plugin();

  std::shared_ptr<InMobiAds::InMobiBanner> banner;
  std::shared_ptr<InMobiAds::InMobiInterstitial> interstitial;
  std::shared_ptr<InMobiAds::InMobiInterstitial> rewardedVideo;
  bool Initialized = false;
  bool bHasAppId = true;
  bool bHasBannerId = true;
  bool bHasInstId = true;
  bool bHasVideoId = true;
  Action onVideoComplete;
  Action onVideoFail;
  int retry_times = 15;
  int inst_retry_times = 15;

 private:
  void CheckAllID();
  bool TakeRetry();
  kz::Routine RetryAfterDelay(bool video);
  kz::Routine RetryBannerAfterDelay();
};
