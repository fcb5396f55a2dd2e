#pragma once
// Boku, the boy Kuzaro comes for: his exit when a stage is cleared and three stage-specific
// appearances on BokuHideAnimator. Sequences are routines for the caller to start and wait for.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class BokuPrefabController : public BaseSceneBehaviour {
 public:
  static constexpr float kExitDistance = 1200.f;
  static constexpr float kExitSeconds = 3.f;

  kz::Ptr<kz::Animator> BokuHideAnimator;

  // Starts his 3 s walk of 1200 units to the right and finishes after 2 s, while he still walks.
  kz::Routine PlaySuccess();
  kz::Routine PlayShowFromCloth();
  kz::Routine PlayShowFromCarpet();
  kz::Routine PlayFenchAway();
};
