#pragma once
// Freezes its configured sound sources while the framework pause is on (pitch 0) and lets them
// play on when it ends (pitch 1).
#include <vector>

#include "framework/events/GameEventMgr.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

class SoundPauseComponents : public kz::Component, public IGameEventReceiver {
 public:
  // Configured on the scene object; entries may be empty.
  std::vector<kz::Ptr<kz::AudioSource>> CAudiosources;

  void RegisterEvents() override;
  void UnRegisterEvents() override;

  void SEND_GAME_PAUSE(int key, const EventParams& paramList);
  void SEND_GAME_LIVE(int key, const EventParams& paramList);
  void PauseSound();
  void RevertSound();

  void Awake() override { RegisterEvents(); }
  void OnDestroy() override { UnRegisterEvents(); }
};
