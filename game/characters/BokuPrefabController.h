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

  static constexpr const char* kWatchState = "Watch";
  static constexpr const char* kRunState = "ExitWalk";

  kz::Ptr<kz::Animator> BokuHideAnimator;
  // How long Boku, once shown, watches Kuzaro before he runs (his animator's "Watch" state, which
  // ends in "ExitWalk"): negative keeps the animation's own time (2.3 s, the standard ending's),
  // 0 runs at once, more stretches or shortens the whole watch to that many seconds. A stage
  // sets it on its Boku to the time between showing him and his PlaySuccess:
  //   {"template": "Prefabs/Characters/Boku", "set": {":BokuPrefabController.watchSeconds": 5}}
  float watchSeconds = -1;

  // Applies watchSeconds each time Boku is shown.
  void OnEnable() override;

  // Starts his 3 s walk of 1200 units to the right and finishes after 2 s, while he still walks.
  kz::Routine PlaySuccess();
  kz::Routine PlayShowFromCloth();
  kz::Routine PlayShowFromCarpet();
  kz::Routine PlayFenchAway();
};
