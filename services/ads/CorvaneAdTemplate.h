#pragma once
// The interface of an ad-network adapter. A show request promises exactly one of its two
// callbacks, now or later; the exceptions are written on the adapters that have them.
#include <functional>

#include "platform/core/Component.h"

class CorvaneAdTemplate : public kz::Component {
 public:
  using Action = std::function<void()>;

  virtual void Init() {}
  virtual void RequestBanner() {}
  virtual void RequestInterstitial() {}
  virtual void RequestReward() {}
  virtual bool IsVideoAdAvaliable() { return true; }
  virtual void ShowRewardAd(Action successCallback, Action failCallback) {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial(Action successCallback, Action failCallback) {}

  // Nothing consults these two; they are the networks' switches for a later use.
  void SetBannerAvaliable(bool value) { couldShowBanner = value; }
  void SetInterstitialAvaliable(bool value) { couldShowInterstitial = value; }
  bool CouldShowBanner() const { return couldShowBanner; }
  bool CouldShowInterstitial() const { return couldShowInterstitial; }

 protected:
  // Only a network's adapter is made; the template itself is abstract.
  CorvaneAdTemplate() = default;

  bool couldShowBanner = true;
  bool couldShowInterstitial = true;
};
