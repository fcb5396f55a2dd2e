/*
 * Runs the tutorial as a chain of overlays, with currentStep and stepInstance as the shared state.
 * TutorialStage prepares the scene and shows overlay 1; after that a step's handler does its
 * action in the stage and calls OnClickToNextStep, which removes the overlay and lets updateStep
 * build the next. Two links differ: step 6 waits for the callback of adhesiveAfter, and step 7
 * opens the door, after which StageFinish brings up overlay 8 only on success.
 */
#include "game/stages/stage01.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/data/DataManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/defs/SceneConsts.h"
#include "game/scenes/BootstrapSceneController.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/scenes/SceneObjectHelper.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
void SetShown(kz::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

// Adds a click listener to the button on `g`; a missing object or button is skipped.
template <class F>
void Listen(kz::GameObject* g, F listener) {
  if (!g) return;
  if (auto* button = g->GetComponent<kz::Button>()) button->onClick.AddListener(listener);
}
}  // namespace

// The fixed "0" fits one-digit steps: 3 gives "Prefabs/Stages/TutorialStep/03", while 10 would
// give "010".
std::string Stage01PrefabController::StepTemplatePath(int step) {
  return "Prefabs/Stages/TutorialStep/0" + std::to_string(step);
}

namespace {
// Hidden ones too: at the stage's creation the rest of its scene may not be awake yet, and the
// menu button is hidden until step 8.
kz::GameObject* FindNamed(kz::GameObject* g, const std::string& name) {
  // Depth first, the object itself before its children; the first match wins and a miss gives
  // null.
  if (g->name() == name) return g;
  for (auto& child : g->children())
    if (kz::GameObject* hit = FindNamed(child.get(), name)) return hit;
  return nullptr;
}
}  // namespace

// A filled field is returned as it is. Otherwise the first match below the stage scene's own roots
// is stored in the caller's field, so later calls skip the search. Only when that fails does the
// general lookup run, and its result can still be null, which callers have to check.
kz::GameObject* Stage01PrefabController::SceneObject(kz::Ptr<kz::GameObject>& field, const char* name) {
  if (field) return field.get();
  // The stage list, which has a "MenuButton" of its own, is still open while the stage comes up.
  if (stageSceneController)
    if (kz::Scene* scene = stageSceneController->gameObject()->scene())
      for (kz::GameObject* root : scene->GetRootGameObjects())
        if (kz::GameObject* hit = FindNamed(root, name)) return (field = hit).get();
  field = kz::Find(name);
  return field.get();
}

void Stage01PrefabController::SwitchOffArrow(kz::Ptr<kz::GameObject>& field, const char* name) {
  // The arrow stays on screen; only its pointer handling is switched off.
  if (kz::GameObject* arrow = SceneObject(field, name))
    if (auto* button = arrow->GetComponent<kz::Button>()) button->SetEnabled(false);
}

void Stage01PrefabController::TutorialStage() {
  if (!stageSceneController) {
    kz::Debug::LogWarning("Stage01PrefabController: no stage scene");
    return;
  }
  // From here on the scene's own fields are passed by reference, so what SceneObject finds is kept
  // in the stage scene as well.
  StageSceneController& scene = *stageSceneController;
  SetShown(scene.tutorial.get(), true);
  SetShown(SceneObject(scene.MenuButton, "MenuButton"), false);
  updateStep();
  // The arrows can be dead for the player because steps 2 and 5 call the scene's arrow handlers
  // directly.
  SwitchOffArrow(scene.LeftButton, "LeftButton");
  SwitchOffArrow(scene.RightButton, "RightButton");
  // Overlay 6 has no listener of its own; this callback is what moves the tutorial on to step 7.
  if (adhesiveAfter) adhesiveAfter->ActiveCallback = kz::Bind(this, &Stage01PrefabController::OnClickToNextStep);
}

void Stage01PrefabController::updateStep() {
  // Counted up before loading: currentStep starts at 0, so the first call loads "01". If a number
  // has no template, the count has still moved on but no overlay is made.
  currentStep += 1;
  const std::string path = StepTemplatePath(currentStep);
  auto prefab = kz::Resources::Load<kz::Prefab>(path);
  if (!prefab) return;
  StageSceneController* scene = stageSceneController.get();
  kz::GameObject* step = kz::Instantiate(prefab, scene ? scene->tutorial.get() : nullptr);
  if (!step) return;
  // Kept so that the next step, or the door, can destroy this overlay.
  stepInstance = step;
  kz::GameObject* circle = step->transform().Find("Circle");
  auto call = [this](void (Stage01PrefabController::*op)()) { return kz::Bind(this, op); };
  switch (currentStep) {
    // Steps 1 and 4 take the tap on the overlay's root, which must carry the button; the steps
    // that ask for an action take it on the child "Circle".
    case 1:
    case 4: Listen(step, call(&Stage01PrefabController::OnClickToNextStep)); break;
    case 2: Listen(circle, call(&Stage01PrefabController::OnClickToRightStepButton)); break;
    case 3: Listen(circle, call(&Stage01PrefabController::OnClickItemGetStepButton)); break;
    case 5: Listen(circle, call(&Stage01PrefabController::OnClickToCenterStepButton)); break;
    case 6: break;  // the trap zone's result object leads on
    case 7: Listen(circle, call(&Stage01PrefabController::OnClickDoorButtonForTutorial)); break;
    case kLastStep:
      // The last overlay has its own ways out, OK and retry, so the skip button goes and the menu
      // button hidden at the start comes back.
      if (skipButton) skipButton->SetActive(false);
      if (scene) {
        SetShown(SceneObject(scene->MenuButton, "MenuButton"), true);
        SetShown(SceneObject(scene->ItemListContents, "ItemListContents"), false);
        SwitchOffArrow(scene->RightButton, "RightButton");
      }
      Listen(step->transform().Find("OKButton"), call(&Stage01PrefabController::OnClickOK));
      Listen(step->transform().Find("RetryButton"), call(&Stage01PrefabController::OnClickRetry));
      break;
    default: break;
  }
}

void Stage01PrefabController::OnClickToNextStep() {
  // The door handler has already emptied stepInstance, so the call from StageFinish falls back to
  // stepFirstInstance, if that still exists.
  if (!stepInstance) stepInstance = stepFirstInstance;
  if (stepInstance) kz::Object::Destroy(stepInstance.get());
  // The next step must not mistake the overlay being destroyed for a live one.
  stepInstance.reset();
  updateStep();
}

void Stage01PrefabController::OnClickToRightStepButton() {
  if (stageSceneController) stageSceneController->OnClickRightButton();
  OnClickToNextStep();
}

void Stage01PrefabController::OnClickItemGetStepButton() {
  // The item is handled first, then its object in the room is hidden, and only then does overlay 4
  // appear.
  OnClickItem(itemId);
  SetShown(adhesiveItem.get(), false);
  OnClickToNextStep();
}

void Stage01PrefabController::OnClickToCenterStepButton() {
  // The adhesive's room is to the right of the centre, so the left arrow's handler leads back.
  if (stageSceneController) stageSceneController->OnClickLeftButton();
  OnClickToNextStep();
}

void Stage01PrefabController::OnClickDoorButtonForTutorial() {
  Blocker(true);
  // Overlay 7 is removed here and not through OnClickToNextStep, since the step count may only go
  // on once the ending has succeeded.
  if (stepInstance) kz::Object::Destroy(stepInstance.get());
  stepInstance.reset();
  // Stays false when the trap zone or its DropController is missing, so the door then counts as
  // opened without the adhesive.
  bool flag = false;
  if (trapZone)
    if (auto* zone = trapZone->GetComponent<DropController>()) flag = zone->IsSuccessFlg;
  kz::Debug::Log(std::string("IsSuccessFlg:") + (flag ? "True" : "False"));
  SetShown(doorClose.get(), false);
  SetShown(doorOpen.get(), true);
  StartCoroutine(StageFinish(flag));
}

kz::Routine Stage01PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  if (!isSuccess) co_return;                        // the tutorial waits for the adhesive
  co_await PlayPrankSuccess(CreateKuzaro(kuzaroTemplate, centerRoom.get()));
  // Awaiting the ending first keeps overlay 8, with its OK and retry, from appearing while the
  // characters still play. currentStep goes from 7 to 8 here.
  OnClickToNextStep();
  blocker.Release();
  co_await kz::NextFrame();
}

void Stage01PrefabController::OnClickOK() {
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
}

void Stage01PrefabController::OnClickRetry() {
  // Stored before the reload, so that the id is in place when the new stage scene comes up.
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::StageId, 1);
  if (stageSceneController && stageSceneController->bootstrapSceneController)
    stageSceneController->bootstrapSceneController->ReloadStageScene();
}

void Stage01PrefabController::OnClickSkip() {
  DataManager* data = DataManager::Instance();
  // A tutorial opened from "Method" is left for the top scene without touching the saved progress.
  if (data->GetData<std::string>(SaveKeyConsts::Stage01From) == "Method") {
    LoadSceneHelper::UnLoad(SceneConsts::Stage);
    LoadSceneHelper::Load(SceneConsts::Top);
    return;
  }
  data->SaveData<int>(SaveKeyConsts::StageId, 2);
  // Only raised from 0: a player whose ClearStageId is already 7 keeps 7 when skipping the
  // tutorial again.
  if (data->GetData<int>(SaveKeyConsts::ClearStageId) == 0) data->SaveData<int>(SaveKeyConsts::ClearStageId, 1);
  if (stageSceneController && stageSceneController->bootstrapSceneController)
    stageSceneController->ShowGameClearDialog();
}

KZ_REGISTER(Stage01PrefabController, StagePrefabController, t) {
  using S = Stage01PrefabController;
  t.Field("skipButton", &S::skipButton);
  t.Field("stepFirstInstance", &S::stepFirstInstance);
  t.Field("adhesiveItem", &S::adhesiveItem);
  t.Field("adhesiveAfter", &S::adhesiveAfter);
  t.Field("currentStep", &S::currentStep);
  t.Field("stepInstance", &S::stepInstance);
  t.Op("OnClickToNextStep", &S::OnClickToNextStep);
  t.Op("OnClickToRightStepButton", &S::OnClickToRightStepButton);
  t.Op("OnClickItemGetStepButton", &S::OnClickItemGetStepButton);
  t.Op("OnClickToCenterStepButton", &S::OnClickToCenterStepButton);
  t.Op("OnClickDoorButtonForTutorial", &S::OnClickDoorButtonForTutorial);
  t.Op("OnClickOK", &S::OnClickOK);
  t.Op("OnClickRetry", &S::OnClickRetry);
  t.Op("OnClickSkip", &S::OnClickSkip);
}
