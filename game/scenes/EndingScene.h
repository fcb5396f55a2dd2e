#pragma once
// The ending: the ending animation, then the end button (back to the stage list) and the
// completion text.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

class EndingSceneController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> endingAnimation;  // animator with the state "Ending"; inactive until started

  void Init() override;
  void OnClickEndButton();
  void OnClickTweet();
};

class EndingAnimation : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> endButton;
  kz::Ptr<kz::GameObject> completeText;

  // Animation event at the end of the ending animation.
  void ShowEndButton();
};
