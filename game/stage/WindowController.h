#pragma once
// A sliding window or shelf door: each tap slides it open (slideWidth to the left) or closed
// again over 0.8 s, with the input blocker on for the move.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/time/Routine.h"

class WindowController : public BaseSceneBehaviour {
 public:
  static constexpr float kMoveSeconds = 0.8f;
  static constexpr float kBathRoomSlide = 300.f;

  int slideWidth = 250;
  bool isWindowOpen = false;

  void OnClickWindow();
  void Open();
  void Close();
  // Slides the bath-room door open for good; no blocker, and its image stops taking taps.
  void OpenBathRoom();

 private:
  kz::Routine Move(float offset);
};
