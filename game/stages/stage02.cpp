#include "game/stages/stage02.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/DropController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage02PrefabController::OnClickDoorButtonForDig() {
  Blocker(true);
  const bool flag = dropController && dropController->IsSuccessFlg;
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(flag));
}

kz::Routine Stage02PrefabController::StageFinish(bool isSuccess) {
  kz::Ptr<KuzaroPrefabController> kuzaro;
  if (isSuccess) {
    if (kuzaroFall) {
      kuzaroFall->SetActive(true);
      kuzaro = kuzaroFall->GetComponent<KuzaroPrefabController>();
    }
    if (fallUnder) fallUnder->SetActive(true);
  } else {
    kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  }
  co_await kz::Wait(1);
  if (!isSuccess) {
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_return;
  }
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  if (kuzaro) co_await kuzaro->PlayFall();
  if (bokuController) co_await bokuController->PlaySuccess();
  if (boku) boku->SetActive(false);
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
  Blocker(false);
  co_await kz::NextFrame();
}

void Stage02PrefabController::OnClickWindowKuzaro() {
  Blocker(true);
  if (kuzaroLookinAnimator) kuzaroLookinAnimator->Play("Lookin");
  StartCoroutine(AnimatorPlayKuzaroLookin());
}

kz::Routine Stage02PrefabController::AnimatorPlayKuzaroLookin() {
  co_await kz::Wait(2);
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  Blocker(false);
}

KZ_REGISTER(Stage02PrefabController, StagePrefabController, t) {
  using S = Stage02PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroFall", &S::kuzaroFall);
  t.Field("fallUnder", &S::fallUnder);
  t.Field("kuzaroLookinAnimator", &S::kuzaroLookinAnimator);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OnClickDoorButtonForDig", &S::OnClickDoorButtonForDig);
  t.Op("OnClickWindowKuzaro", &S::OnClickWindowKuzaro);
}
