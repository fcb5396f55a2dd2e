#pragma once
// Stage 4, the banana: give Boku's hungry brother the banana from the kitchen, lay the peel he
// throws away on the doormat (the trap zone) and open the door: the standard ending makes Kuzaro
// slip on it (clear); anything else on the mat, or nothing, and he catches Boku. Switching on the
// TV shows Kuzaro on the morning show, waving from right outside (bad end).
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage04PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::Animator> kuzaroTvAnimator;  // Kuzaro on the TV ("Tv")

  void OnClickTvKuzaro();

 private:
  kz::Routine showTvKuzaro();
};
