#pragma once
// Stage 12: Boku is shut in a garden whose fence runs round and round: the arrows go on for ever.
// Five pictures painted on the fence each miss one thing; the things lie about the garden. Each
// picture made whole brings the wrench nearer: with all five the wrench turns up, it takes the
// bolts out of a fence board, and Boku slips out through the gap while Kuzaro comes in at the
// gate and finds nobody. A thing put in the wrong picture makes the crow attack.
#include <vector>

#include "game/stage/DropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage12PrefabController : public StagePrefabController {
 public:
  static constexpr int MOVE_LEFT = 1;
  static constexpr int MOVE_RIGHT = 2;

  std::vector<kz::Ptr<kz::GameObject>> rooms;  // the ring's panels, in any order
  std::vector<int> SuccessItemIds;             // the right things placed so far, each once

  // Before the strip slides one room: the far room is moved round to the side it slides towards.
  void InfiniteScrollRoom(int move);
  void OnClickEscapeZone();

 private:
  kz::Routine playSuccessAnimation();
};

// A picture on the fence: takes the five things; its own is right, any other sets the crow off.
class DropStage12PictureController : public DropController {
 public:
  kz::Ptr<Stage12PrefabController> stage12PrefabController;
  int successItemId = 0;
  kz::Ptr<kz::Animator> crowAnimator;  // "Attack"
  kz::Ptr<kz::GameObject> perchCrow;
  kz::Ptr<kz::GameObject> bokuSquat;
  kz::Ptr<kz::GameObject> collider;    // shown once the picture has its own thing
  kz::Ptr<kz::GameObject> wrench;      // shown with the fifth picture

  void OnDrop(kz::PointerEventData& eventData) override;

 private:
  kz::Routine showAnimation();
};
