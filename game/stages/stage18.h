#pragma once
// Stage 18: the cat, its food box, the window and the door. The cat put to the box eats when
// there is food in it (else it jumps back onto the window sill); a torch shone on the eating cat
// throws its shadow up the wall, huge, and Kuzaro, opening the door on it, runs off (clear). The
// magic stick on the cat turns it into a little Kuzaro that carries Boku off, the bat makes it
// furious; the door, whatever the room holds, is Kuzaro's catch.
#include "game/stage/StageItemDropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage18PrefabController : public StagePrefabController {
 public:
  static constexpr int kMagicStickItemId = 65;
  static constexpr int kCatItemId = 66;
  static constexpr int kLightItemId = 67;
  static constexpr int kBatItemId = 68;

  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> windowCat;
  kz::Ptr<kz::GameObject> windowCatClickZone;
  kz::Ptr<kz::Animator> kuzaroSurprize;
  kz::Ptr<kz::Animator> kuzaroNekoBoku;
  kz::Ptr<kz::GameObject> catFoodBoxInCatFood;
  kz::Ptr<kz::Animator> catEating;
  kz::Ptr<kz::GameObject> bokuBat;
  kz::Ptr<kz::GameObject> bokuSitdown;
  kz::Ptr<kz::GameObject> catDropZoom;

  void OnClickDoor();

  kz::Routine OnDropMagicStickToCat();
  kz::Routine OnDropCatToCatFoodBox();
  kz::Routine OnDropLightToZoomCat();
  kz::Routine OnDropBatToCat();

 private:
  kz::Routine BadEnd();
};

// The stage's drop zones (the food box, the eating cat): 65 to 68, each to its routine.
class Stage18ItemDropController : public StageItemDropController {
 public:
  kz::Ptr<Stage18PrefabController> stage18PrefabController;

 protected:
  void Dispatch(int itemId) override;
};
