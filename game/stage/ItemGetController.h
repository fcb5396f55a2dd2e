#pragma once
// An item source on a tappable or switchable object: offers an item through the stage scene's
// item-get dialog when tapped (capacity-checked or conditional), when it is shown or when it is
// hidden, and carries the generic game-over sequence of a wrong tap.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}
class StageSceneController;

class ItemGetController : public BaseSceneBehaviour {
 public:
  static constexpr int kBarCapacity = 4;

  int conditionalItemId = 0;  // 0: the conditional get is unconditional
  int activeGetItemId = 0;    // offered whenever the object is shown
  int disableGetItemId = 0;   // offered whenever the object is hidden
  kz::Ptr<kz::Animator> badAnimator;  // plays "Action" for 1 s before a game over
  kz::Ptr<StageSceneController> stageSceneController;

  // Does not call the base: item sources live inside stage templates.
  void Init() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnClickItemGetCheckItemMax(int itemId);
  void OnClickGetConditionally(int itemId);
  void OnClickGameOver();

 private:
  kz::Routine GameOver();
};
