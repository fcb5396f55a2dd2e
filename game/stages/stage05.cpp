/*
 * Picks one of three endings from which of the brother's objects is active when the door opens.
 * With the extinguisher, StageFinish plays the whole clear sequence itself; with the cracker, it
 * plays the brother's act and passes Kuzaro on to BadEndCracker; with neither, it goes to BadEnd.
 * All three share the Kuzaro created at the start.
 */
#include "game/stages/stage05.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/BrotherPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void Stage05PrefabController::OnClickDoorButtonForCracker() {
  Blocker(true);
  // activeInHierarchy is also false when a parent is hidden, so the brother must really be in
  // view.
  const bool flag = brotherFireExtinguisher && brotherFireExtinguisher->activeInHierarchy();
  kz::Debug::Log(flag ? "True" : "False");
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(flag));
}

kz::Routine Stage05PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  // Created before the branches, so he stands in the door for one second whatever the outcome.
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (!isSuccess) {
    if (brotherCracker && brotherCracker->activeInHierarchy()) {
      // The cracker act has to finish before Kuzaro takes Boku away.
      if (auto* brother = brotherCracker->GetComponent<BrotherPrefabController>()) co_await brother->PlayCracker();
      StartCoroutine(BadEndCracker(kuzaro));
      co_return;
    }
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_return;
  }
  if (kuzaro) co_await kuzaro->PlayLooking();
  if (kuzaro) co_await kuzaro->PlayMove();
  if (brotherFireExtinguisher)
    if (auto* brother = brotherFireExtinguisher->GetComponent<BrotherPrefabController>())
      co_await brother->PlayFireExtinguisher();
  // Stays empty without a boku object; his part is then skipped and the clear dialog still comes.
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  co_await kz::Wait(1);
  if (kuzaro) co_await kuzaro->PlayCrouch();
  if (bokuController) co_await bokuController->PlaySuccess();
  if (boku) boku->SetActive(false);
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
  Blocker(false);
}

kz::Routine Stage05PrefabController::BadEndCracker(kz::Ptr<KuzaroPrefabController> kuzaro) {
  BlockerGuard blocker;
  if (kuzaro) co_await kuzaro->PlayTakeAway();
  if (badBokuAndKuzaro) kz::Object::Destroy(badBokuAndKuzaro.get());
  // Tested again after the wait, because a Ptr reads empty once its object is destroyed.
  if (kuzaro) kz::Object::Destroy(kuzaro->gameObject());
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  Blocker(false);
}

KZ_REGISTER(Stage05PrefabController, StagePrefabController, t) {
  using S = Stage05PrefabController;
  t.Field("brotherCracker", &S::brotherCracker);
  t.Field("brotherFireExtinguisher", &S::brotherFireExtinguisher);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OnClickDoorButtonForCracker", &S::OnClickDoorButtonForCracker);
}
