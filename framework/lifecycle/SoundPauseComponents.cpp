/*
 * Connects the pause events of the AUDIO_EVT layer to the pitch of the configured sources. Awake
 * subscribes and OnDestroy unsubscribes; in between, PAUSE_GAME leads to PauseSound and LIVE_GAME
 * to RevertSound.
 */
#include "framework/lifecycle/SoundPauseComponents.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"

KZ_REGISTER(SoundPauseComponents, kz::Component, t) {
  t.Field("CAudiosources", &SoundPauseComponents::CAudiosources);
  t.Op("PauseSound", &SoundPauseComponents::PauseSound);
  t.Op("RevertSound", &SoundPauseComponents::RevertSound);
}

void SoundPauseComponents::RegisterEvents() {
  auto& bus = GameEventMgr::Instance();
  // The layer is part of the key: PAUSE_GAME here becomes 2 * 65536 + 1000 = 132072, so a send on
  // another layer does not reach this listener.
  bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE), TEventLayer::AUDIO_EVT);
  bus.Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE), TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
  auto& bus = GameEventMgr::Instance();
  // Layer and member function must match RegisterEvents, or the bus would keep a pointer to the
  // destroyed component.
  bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                  TEventLayer::AUDIO_EVT);
  bus.Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE),
                  TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
  kz::Debug::LogWarning("SoundPauseEvents::SEND_GAME_PAUSE");
  PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
  kz::Debug::LogWarning("SoundPauseEvents::SEND_GAME_LIVE");
  RevertSound();
}

void SoundPauseComponents::PauseSound() {
  for (auto& source : CAudiosources)
    if (source) source->SetPitch(0);
}

void SoundPauseComponents::RevertSound() {
  for (auto& source : CAudiosources)
    if (source) source->SetPitch(1);
}
