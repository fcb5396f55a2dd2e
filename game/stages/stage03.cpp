#include "game/stages/stage03.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/DropController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage03PrefabController::OnClickDoorOpenForPuppy() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(dropController && dropController->IsSuccessFlg));
}

kz::Routine Stage03PrefabController::StageFinish(bool isSuccess) {
  if (!isSuccess) {
    // Unlike the pit's door, the catch starts without a first wait.
    KuzaroPrefabController* kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro));
    co_return;
  }
  kz::Ptr<kz::Animator> kuzaro = kuzaroPuppySitdownAnimator;
  if (kuzaro) kuzaro->gameObject()->SetActive(true);
  co_await kz::Wait(1);
  if (kuzaro) kuzaro->Play("Looking");
  co_await kz::Wait(1);
  if (kuzaro) kuzaro->Play("PuppySitdown");
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  co_await kz::Wait(3);
  if (bokuController) co_await bokuController->PlaySuccess();
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
  Blocker(false);
}

void Stage03PrefabController::OnClickKabinKuzaro() {
  Blocker(true);
  StartCoroutine(showKabinKuzaro());
}

kz::Routine Stage03PrefabController::showKabinKuzaro() {
  if (kuzaroKabinAnimator) kuzaroKabinAnimator->Play("Kabin");
  co_await kz::Wait(3);
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  Blocker(false);
}

KZ_REGISTER(Stage03PrefabController, StagePrefabController, t) {
  using S = Stage03PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroPuppySitdownAnimator", &S::kuzaroPuppySitdownAnimator);
  t.Field("kuzaroKabinAnimator", &S::kuzaroKabinAnimator);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OnClickDoorOpenForPuppy", &S::OnClickDoorOpenForPuppy);
  t.Op("OnClickKabinKuzaro", &S::OnClickKabinKuzaro);
}
