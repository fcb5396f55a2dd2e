#pragma once
// The clear dialog's animated bar: the end event of its animation shows the next-stage button.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

class StageClearBarController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> nextStageButton;  // hidden until the bar has come in

  void EndAnimation();
};
