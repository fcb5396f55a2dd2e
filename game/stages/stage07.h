#pragma once
// Stage 7: Boku is hiding in the garden pond. The cat at the window of the right room carries
// a fish cake; laid at the gate, the fish cake sends Kuzaro home. The conch laid there, or Boku
// floating up on the pond (a tap on the pond before anything has been picked up), makes Kuzaro
// sit down and then leave with Boku.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage07PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::GameObject> bokuWaterInImage;  // Boku in the pond
  kz::Ptr<kz::GameObject> bokuFloat;         // Boku floating on the pond
  kz::Ptr<kz::GameObject> fishCake;          // shown: the stage can be cleared
  kz::Ptr<kz::GameObject> horagai;           // shown: the conch's bad end
  kz::Ptr<kz::GameObject> catAndFishCake;
  kz::Ptr<kz::Animator> catMoveAnimator;     // "CatMove"
  kz::Ptr<kz::GameObject> kuzaroWrap;

  bool isCatchFishCake = false;  // the window's cat sequence has run
  bool isFloatBoku = false;

  // The stage's own door; the fish cake's own active flag decides.
  void OnclickDoorButton();
  void OnClickPond();
  void OnClickRightWindow();

 private:
  kz::Routine showWindowCat();
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine BokuKuzaroAway();
};
