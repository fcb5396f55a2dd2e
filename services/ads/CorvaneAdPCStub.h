#pragma once
// The adapter of the editor and of a build without ad configuration: every show succeeds at once.
#include "services/ads/CorvaneAdTemplate.h"

class CorvaneAdPCStub : public CorvaneAdTemplate {
 public:
  void Init() override;
  void ShowRewardAd(Action successCallback, Action failCallback) override;
  void ShowInterstitial(Action successCallback, Action failCallback) override;
};
