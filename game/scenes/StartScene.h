#pragma once
// The start scene: the splash, and on the very first run the opening with its start button.
//
// Content: one object carries the animator (states "Splash" and "Start") together with
// StartAnimation, so that the clips' events EndSplash and ShowStartButton reach it; its child
// "Splash" holds the splash pictures and is hidden when the splash ends.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

class StartSceneController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> splashAnimation;  // carries the animator with the state "Splash"

  void Init() override;
  // The flag is not used: the start button passes true, the end of the splash false.
  void OnClickStartButton(bool isOnClick);
};

class StartAnimation : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> startButton;  // inactive until the opening asks for it
  kz::Ptr<kz::GameObject> splash;
  kz::Ptr<kz::GameObject> opening;  // carries the animator with the state "Start"
  kz::Ptr<StartSceneController> startSceneController;

  // Animation events.
  void EndSplash();
  void ShowStartButton();
};
