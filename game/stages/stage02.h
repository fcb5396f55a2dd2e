#pragma once
// Stage 2, the pit: Boku digs a hole in the soft earth in front of the front door with the
// shovel (the dig zone's success flag says the pit is ready). Opening the door with the pit
// ready shows the Kuzaro placed on it, who looks round and falls in, and Boku leaves (clear);
// without it a new Kuzaro comes in and catches Boku. Opening the bedroom curtains shows Kuzaro
// peering in at the window (bad end).
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}
class DropController;

class Stage02PrefabController : public StagePrefabController {
 public:
  kz::Ptr<DropController> dropController;      // the dig zone; its success flag: the pit is ready
  kz::Ptr<kz::GameObject> kuzaroFall;          // the Kuzaro on the pit, hidden until the clear
  kz::Ptr<kz::GameObject> fallUnder;           // the pit's front, in front of him as he falls
  kz::Ptr<kz::Animator> kuzaroLookinAnimator;  // Kuzaro at the window ("Lookin")
  kz::Ptr<kz::GameObject> kuzaroWrap;          // parent of the Kuzaro who comes in to catch Boku

  void OnClickDoorButtonForDig();
  void OnClickWindowKuzaro();

 private:
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine AnimatorPlayKuzaroLookin();
};
