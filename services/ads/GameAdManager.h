#pragma once
// The one place the game asks for ads: an interstitial after every few game overs (how many
// comes from the house-ads service), a rewarded video with success and failure callbacks, and
// whether a video can be shown now. Started once per process by LentroRec.
#include <functional>
#include <string>

#include "framework/core/SingletonMono.h"
#include "platform/time/Routine.h"

class GameAdManager : public SingletonMono<GameAdManager> {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kBundleName = "com.derovurer.kuzaro";
  static constexpr double kRequestDelaySeconds = 3;
  static constexpr int kDefaultInstCounter = 2;
  static constexpr const char* kNoVideoTitle = "网络错误";
  static constexpr const char* kNoVideoText = "暂时无法显示广告，请稍后重试";

  void Init();
  // Loads one interstitial and one video and fetches the interstitial setting; run by Init's
  // delayed call.
  void RequestAds();
  // Returns at once; whether an ad was shown is not reported.
  void ShowInterstitial();
  // Hands both callbacks to the reward adapter; with no video loaded it shows the alert and
  // runs failAction before returning.
  void ShowVideo(Action successAction, Action failAction);
  // A network and a loaded video.
  bool getRewardOK();

  // Game overs per interstitial: 2 until the house-ads service gives a positive number.
  static int InstCounter() { return mDefaultInstCounter; }
  // The service's text read as a decimal int the way the setting is meant ("3", " 3", "+3");
  // anything else counts as 0.
  static int ParseShowRate(const std::string& text);

  bool isInit = false;
  static inline int mDefaultInstCounter = kDefaultInstCounter;

 private:
  kz::Routine CallOnDelay(float t, Action callback);
  void FetchAdConfig();
};
