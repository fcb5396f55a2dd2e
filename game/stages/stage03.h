#pragma once
// Stage 3, the puppy: Kuzaro cannot resist puppies. Put the puppy from the play room on the
// cushion in front of the front door (the cushion's success flag), then open the door: the
// Kuzaro placed there looks round, sits down to pat the puppy, and Boku slips out (clear).
// Without the puppy a new Kuzaro comes in and catches Boku at once. Tapping the big vase in the
// living room shows Kuzaro hiding in it (bad end).
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}
class DropController;

class Stage03PrefabController : public StagePrefabController {
 public:
  kz::Ptr<DropController> dropController;             // the cushion; its success flag: the puppy is there
  kz::Ptr<kz::Animator> kuzaroPuppySitdownAnimator;   // "Looking", "PuppySitdown"; hidden until the clear
  kz::Ptr<kz::Animator> kuzaroKabinAnimator;          // Kuzaro in the vase ("Kabin")
  kz::Ptr<kz::GameObject> kuzaroWrap;                 // parent of the Kuzaro who comes in to catch Boku

  void OnClickDoorOpenForPuppy();
  void OnClickKabinKuzaro();

 private:
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine showKabinKuzaro();
};
