#pragma once
// One round of the ad layer on the configuration files as they are in the overlay: the manager
// chooses and initialises its adapters, and an interstitial and a rewarded video are asked for.
// Whatever the configuration says, each show request ends in exactly one of its callbacks.
#include <string>

#include "platform/core/Engine.h"
#include "services/ads/CorvaneAdMgr.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {
inline void AdConfigRound() {
  FreshData();
  kz::Engine::Reset();
  kz::Application::SetPlatform(kz::RuntimePlatform::Android);
  // The sponsored panel that stands in for an ad closes itself at the end of its countdown.
  kz::Settings::Set("AD_SIM_AUTO_CLOSE", "true");
  CorvaneAdMgr* mgr = CorvaneAdMgr::Instance();
  mgr->Init();
  for (const char* key : {"admob.appid", "ADMOB.INST", "inmobi.video", "mobgi.banner", ""})
    (void)CorvaneAdMgr::GetAdConfigureID(key);
  kz::Engine::RunSeconds(1);
  // One full-screen ad at a time, as the game asks for them.
  int inst = 0, reward = 0;
  mgr->GetInstPlugin()->ShowInterstitial([&] { ++inst; }, [&] { ++inst; });
  kz::Engine::RunSeconds(10);
  mgr->GetRewardPlugin()->ShowRewardAd([&] { ++reward; }, [&] { ++reward; });
  kz::Engine::RunSeconds(10);
  Expect(inst == 1, "an interstitial request ends in exactly one callback", std::to_string(inst));
  Expect(reward == 1, "a rewarded video request ends in exactly one callback", std::to_string(reward));
  kz::Engine::Reset();
}
}  // namespace fuzz
