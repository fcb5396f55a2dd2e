/*
 * Runs a rewarded video through GameAdManager and translates its two outcomes into statuses for
 * the stored callback. Show stores the callback, announces the start, then asks for the ad. Each
 * On... operation logs and passes its status to Report, the single place where the callback is
 * run. Show itself never leads to LOADED or CANCEL; those go out when their operations are called
 * directly or by name.
 */
#include "services/ads/AdStirMovieRewardManager.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/GameAdManager.h"
#include "services/ads/plugins/AdSimulation.h"

KZ_REGISTER(AdStirMovieRewardManager, kz::Component, t) {
  t.Op("Load", &AdStirMovieRewardManager::Load);
  t.Op("OnStart", &AdStirMovieRewardManager::OnStart);
  t.Op("OnLoad", &AdStirMovieRewardManager::OnLoad);
  t.Op("OnFailToLoad", &AdStirMovieRewardManager::OnFailToLoad);
  t.Op("OnComplete", &AdStirMovieRewardManager::OnComplete);
  t.Op("OnCancel", &AdStirMovieRewardManager::OnCancel);
  t.Op("OnClose", &AdStirMovieRewardManager::OnClose);
}

const char* ToString(AdStirMovieRewardManager::ResponseStatus status) {
  using S = AdStirMovieRewardManager::ResponseStatus;
  switch (status) {
    case S::SUCCESS: return "SUCCESS";
    case S::FAILED: return "FAILED";
    case S::CANCEL: return "CANCEL";
    case S::CLOSE: return "CLOSE";
    case S::LOADED: return "LOADED";
    case S::STARTED: return "STARTED";
  }
  // Reached only by a value outside the enum, such as a cast 9.
  return "?";
}

void AdStirMovieRewardManager::Show(Callback tcallback) {
  // Stored before OnStart, which already reports STARTED through it; otherwise the previous
  // callback would get that status.
  callBack = std::move(tcallback);
  OnStart(0);
  // Both callbacks are bound to this component, so an ad that ends after it was destroyed reports
  // nothing.
  GameAdManager::Instance()->ShowVideo(kz::Bind(this,
                                                [](AdStirMovieRewardManager& self) {
                                                  self.OnComplete(0);
                                                  self.OnClose(0);
                                                }),
                                       kz::Bind(this, [](AdStirMovieRewardManager& self) { self.OnFailToLoad(0); }));
}

void AdStirMovieRewardManager::Report(ResponseStatus status) {
  // Traced even when no callback is set.
  AdSim::Trace(std::string("reward ") + ToString(status));
  // Copied: the callback may call Show again, which replaces it.
  if (Callback cb = callBack) cb(status);
}

void AdStirMovieRewardManager::OnStart(int) {
  kz::Debug::Log("Started.");
  Report(ResponseStatus::STARTED);
}
void AdStirMovieRewardManager::OnLoad(int) {
  kz::Debug::Log("Loaded.");
  Report(ResponseStatus::LOADED);
}
void AdStirMovieRewardManager::OnFailToLoad(int) {
  kz::Debug::Log("Failed to load.");
  Report(ResponseStatus::FAILED);
}
void AdStirMovieRewardManager::OnComplete(int) {
  kz::Debug::Log("Rewarded");
  Report(ResponseStatus::SUCCESS);
}
void AdStirMovieRewardManager::OnCancel(int) {
  kz::Debug::Log("Canceld.");
  Report(ResponseStatus::CANCEL);
}
void AdStirMovieRewardManager::OnClose(int) {
  kz::Debug::Log("Closed.");
  Report(ResponseStatus::CLOSE);
}
