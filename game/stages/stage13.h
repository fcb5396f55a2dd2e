#pragma once
// Stage 13: the garden gate. A bat is stuck high in the apple tree; the first thing thrown into
// the tree shakes it loose, a second brings down the Kuzaro hiding up there. The bat and the
// cardboard box make a box trap (90), which set in front of the door catches Kuzaro when he sits
// down at the gate (clear). The brother guards his pocket money: a tap on him or the bat given to
// him makes him angry; a mikan keeps him busy and leaves the money to be taken. Money laid on the
// porch step is what Kuzaro picks up before he takes Boku along; with neither, the usual catch.
#include "game/stage/DropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage13PrefabController : public StagePrefabController {
 public:
  static constexpr int kTrapItemId = 90;
  static constexpr int kMoneyItemId = 88;

  kz::Ptr<kz::Animator> trapAnimator;        // "Trap"
  kz::Ptr<DropController> dropController;    // where the trap is set; its flag decides the door
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> brother;           // "Angry"

  // Stage 13's own door.
  void OnclickDoorButton();
  void OnClickBrotherAngry();
  void CallbackCombineItems() override;

 private:
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine PlayBrotherAngry();
};

// The brother: the mikan stays in his hands and closes this zone; the bat makes him angry.
class DropStage13BrotherController : public DropController {
 public:
  static constexpr int kMikanItemId = 5;
  static constexpr int kBatItemId = 68;

  kz::Ptr<StagePrefabController> stagePrefabController;
  kz::Ptr<kz::GameObject> brotherOrange;
  kz::Ptr<kz::GameObject> moneyAngry;

  void OnDrop(kz::PointerEventData& pointerEventData) override;

 private:
  kz::Routine playAngry();
};

// The apple tree: the first drop shakes out the bat, the second brings Kuzaro down from it.
class DropStage13TreeController : public DropController {
 public:
  int showAnimationNum = 1;
  kz::Ptr<kz::GameObject> bat;

  void OnDrop(kz::PointerEventData& pointerEventData) override;

 private:
  kz::Routine PlayTree();
};
