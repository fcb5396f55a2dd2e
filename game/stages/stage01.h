#pragma once
// Stage 1, the tutorial: eight overlay steps lead the player to move right, take the adhesive,
// come back, lay it on the mat in front of the door and open the door; Kuzaro topples, Boku
// leaves, and the last overlay offers OK (the clear dialog) or a retry. A skip button leaves at
// any time. Each step is its own template ("Prefabs/Stages/TutorialStep/01" … "08") placed on
// the stage scene's tutorial overlay; its buttons get their listeners here when it is made.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class SceneObjectHelper;

class Stage01PrefabController : public StagePrefabController {
 public:
  static constexpr int itemId = 26;  // the adhesive
  static constexpr int kLastStep = 8;

  kz::Ptr<kz::GameObject> skipButton;
  kz::Ptr<kz::GameObject> stepFirstInstance;  // destroyed in place of the current step when none is left
  kz::Ptr<kz::GameObject> adhesiveItem;
  kz::Ptr<SceneObjectHelper> adhesiveAfter;

  int currentStep = 0;
  kz::Ptr<kz::GameObject> stepInstance;

  void OnClickToNextStep();
  void OnClickToRightStepButton();
  void OnClickItemGetStepButton();
  void OnClickToCenterStepButton();
  void OnClickDoorButtonForTutorial();
  void OnClickOK();
  void OnClickRetry();
  void OnClickSkip();

  // "Prefabs/Stages/TutorialStep/0" followed by the step number.
  static std::string StepTemplatePath(int step);

 protected:
  void TutorialStage() override;

 private:
  // Creates the next step's overlay at once.
  void updateStep();
  kz::Routine StageFinish(bool isSuccess);
  // The stage scene's object of a field, looked up by name and stored back when the field is empty.
  kz::GameObject* SceneObject(kz::Ptr<kz::GameObject>& field, const char* name);
  void SwitchOffArrow(kz::Ptr<kz::GameObject>& field, const char* name);
};
