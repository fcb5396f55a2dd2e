#pragma once
// Stage 17: the morning light turns whoever it touches to stone. A loose floorboard in the left
// room slides aside on a chocolate; the centre room's window lets the light in once: on Boku it
// turns him to stone; on the hand mirror (63) in his hand it bounces back and does the same,
// unless the gentleman's silk hat is on his head, which stops it. The mirror hung by the door
// (the door's drop zone) catches the light that comes in with Kuzaro and turns him to stone
// (clear); the door without it is Kuzaro's catch.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class DropController;

class Stage17PrefabController : public StagePrefabController {
 public:
  static constexpr int kMirrorItemId = 63;

  kz::Ptr<DropController> dropController;
  kz::Ptr<kz::Animator> kuzaroStone;
  kz::Ptr<kz::Animator> floorAnimator;
  kz::Ptr<kz::GameObject> floorChocorate;
  kz::Ptr<kz::Animator> lightAnimator;
  kz::Ptr<kz::GameObject> bokuStanding;
  kz::Ptr<kz::GameObject> bokuStone;
  kz::Ptr<kz::GameObject> bokuMirror;
  kz::Ptr<kz::GameObject> bokuMirrorStone;
  kz::Ptr<kz::GameObject> gentlemanSilkHat;
  kz::Ptr<kz::GameObject> kuzaroWrap;

  bool isWindowClicked = false;  // the window works once

  void OnClickLeftButton();
  void OnClickWindow();
  void OnClickDoor();
  void OnClickDoorBad();

  // Whether a mirror that still exists is in the stage's item list.
  bool hasMirror();

 private:
  kz::Routine playFloorMove();
  kz::Routine playLightAnimation();
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine BadEnd();
};
