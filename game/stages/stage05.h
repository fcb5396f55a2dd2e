#pragma once
// Stage 5: Boku's big brother waits by the front door with empty hands. Whatever he is handed
// decides the morning: with the fire extinguisher he sprays Kuzaro, who crouches, and Boku
// slips out; with the party cracker he only makes a bang and Kuzaro carries Boku off. The
// outcome is read from which of the two brothers the scene shows when the door opens; the
// fire-extinguisher brother wins over the cracker brother.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class KuzaroPrefabController;

class Stage05PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::GameObject> brotherCracker;           // hidden until the scene shows it
  kz::Ptr<kz::GameObject> brotherFireExtinguisher;  // hidden until the scene shows it
  kz::Ptr<kz::GameObject> kuzaroWrap;               // Kuzaro comes in under it

  void OnClickDoorButtonForCracker();

 private:
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine BadEndCracker(kz::Ptr<KuzaroPrefabController> kuzaro);
};
