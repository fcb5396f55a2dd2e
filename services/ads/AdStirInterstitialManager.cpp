/*
 * Lets calls configured in a scene ask for an interstitial by operation name. Show hands the
 * request straight to GameAdManager and passes no callback, so the On... operations run only when
 * something calls them separately. They ignore the spot number and write a log line.
 */
#include "services/ads/AdStirInterstitialManager.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/GameAdManager.h"

KZ_REGISTER(AdStirInterstitialManager, kz::Component, t) {
  t.Op("Show", &AdStirInterstitialManager::Show);
  t.Op("Load", &AdStirInterstitialManager::Load);
  t.Op("OnLoad", &AdStirInterstitialManager::OnLoad);
  t.Op("OnFailToLoad", &AdStirInterstitialManager::OnFailToLoad);
  t.Op("OnCancel", &AdStirInterstitialManager::OnCancel);
  t.Op("OnClose", &AdStirInterstitialManager::OnClose);
}

void AdStirInterstitialManager::Show() { GameAdManager::Instance()->ShowInterstitial(); }

// Besides logging, this switches the component's own object on.
void AdStirInterstitialManager::OnLoad(int) {
  kz::Debug::Log("Loaded.");
  gameObject()->SetActive(true);
}
void AdStirInterstitialManager::OnFailToLoad(int) { kz::Debug::Log("Failed to load."); }
void AdStirInterstitialManager::OnCancel(int) { kz::Debug::Log("Canceled."); }
void AdStirInterstitialManager::OnClose(int) { kz::Debug::Log("Interstitial Closed."); }
