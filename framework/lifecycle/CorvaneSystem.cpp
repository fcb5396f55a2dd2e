/*
 * Keeps one process-wide pause state and orders the steps around it: the flag changes before the
 * bus event goes out, so a listener asking IsGamePause sees the new state.
 */
#include "framework/lifecycle/CorvaneSystem.h"

#include "framework/events/GameEventMgr.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

void CorvaneSystem::SetAnalyticsInit(std::function<void()> init) { analyticsInit = std::move(init); }

void CorvaneSystem::InitAllSystem() {
  if (analyticsInit) analyticsInit();
  else kz::Debug::LogWarning("[CorvaneSystem]no analytics manager to start");
}

void CorvaneSystem::SetGamePauseActive(bool pause) {
  if (pause) {
    // A second pause must not remember the stopped speed, or resuming would leave time stopped.
    const bool alreadyPaused = isGamePause;
    isGamePause = true;
    GameEventMgr::Instance().Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT, {});
    // Paused at speed 2, this stores 2; a second pause leaves it alone, and resuming sets 2 again.
    if (!alreadyPaused) timeScale = kz::Time::timeScale();
    kz::Time::SetTimeScale(0);
  } else {
    isGamePause = false;
    kz::Time::SetTimeScale(timeScale);
    GameEventMgr::Instance().Send(TGlobalEvents::LIVE_GAME, TEventLayer::AUDIO_EVT, {});
  }
}
