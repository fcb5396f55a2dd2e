#pragma once
// Boku's brother (stage 5) and his two pranks, each a one-step sequence.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class BrotherPrefabController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::Animator> brotherCrackerAnimator;
  kz::Ptr<kz::Animator> brotherFireExtinguisherAnimator;

  kz::Routine PlayCracker();
  kz::Routine PlayFireExtinguisher();
};
