#pragma once
// Stage 10: caltrops (makibishi) strewn in front of the door, in the trap zone (a drop zone
// here). The door with them down and the rubber boots (24) in the bag: Kuzaro steps on them and
// hops off, and Boku walks out over them in his boots (clear). With them down but no boots, Boku
// must cross them too: barefoot, or in the straw sandals (48) if he has them, and Kuzaro comes
// over and takes him home. Without caltrops: the standard catch, at once.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class Stage10PrefabController : public StagePrefabController {
 public:
  static constexpr int kBootsItemId = 24;
  static constexpr int kWarajiItemId = 48;

  kz::Ptr<kz::GameObject> bokuMakibishi;
  kz::Ptr<kz::GameObject> bokuMakibishiAndWaraji;
  kz::Ptr<kz::GameObject> bokuBoots;  // carries a BokuPrefabController
  kz::Ptr<kz::GameObject> kuzaroParent;

  bool isWarajiBad = false;  // set at the door: the sandals are in the bag; never cleared

  void OnClickDoorButtonForMakibishi();

  // Walks the whole bag: 48 sets isWarajiBad, 24 makes the result true.
  bool isSuccessForMakibishi();

 private:
  kz::Routine StageFinish(bool isSuccess);
};
