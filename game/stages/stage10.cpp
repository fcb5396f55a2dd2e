/*
 * Settles the stage at the door in two steps: first whether the trap zone was filled successfully,
 * then what is in the bag. Without the trap StageFinish starts the standard catch. With it,
 * isSuccessForMakibishi looks for the boots, which give the clear, and notes the sandals, which
 * only choose the Boku shown in the remaining bad end.
 */
#include "game/stages/stage10.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void Stage10PrefabController::OnClickDoorButtonForMakibishi() {
  Blocker(true);
  bool flag = false;
  // A missing zone object or a zone without a DropController leaves the flag false, which leads to
  // the catch.
  if (trapZone)
    if (auto* zone = trapZone->GetComponent<DropController>()) flag = zone->IsSuccessFlg;
  kz::Debug::Log(std::string("IsSuccessFlg:") + (flag ? "True" : "False"));
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(flag));
}

bool Stage10PrefabController::isSuccessForMakibishi() {
  // Without the scene controller the answer is no boots, and isWarajiBad keeps its earlier value.
  if (!stageSceneController) return false;
  // Both are looked for, whatever the other gives: the sandals count even when the boots are there.
  if (stageSceneController->HasItem(kWarajiItemId)) isWarajiBad = true;
  return stageSceneController->HasItem(kBootsItemId);
}

kz::Routine Stage10PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroParent.get());
  if (!isSuccess) {
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_await kz::NextFrame();
    co_return;
  }
  // This call also sets isWarajiBad, so it has to come before the choice of picture below. Boots
  // and sandals together still clear the stage, as the sandals matter only when this gives false.
  if (isSuccessForMakibishi()) {
    if (kuzaro) co_await kuzaro->PlayMakibishiDamage();
    kz::Ptr<BokuPrefabController> boots;
    if (bokuBoots) {
      bokuBoots->SetActive(true);
      boots = bokuBoots->GetComponent<BokuPrefabController>();
    }
    if (boots) co_await boots->PlaySuccess();
    ShowGameClearDialog();
    blocker.Release();
    co_await kz::NextFrame();
    co_return;
  }
  // The local boku hides the inherited member of that name, so the lines below act on the picture
  // chosen here.
  kz::Ptr<kz::GameObject> boku = isWarajiBad ? bokuMakibishiAndWaraji : bokuMakibishi;
  if (boku) boku->SetActive(true);
  co_await kz::Wait(1);
  // A named callback: a lambda made inside the co_await is destroyed twice by this compiler.
  KuzaroPrefabController::Callback hideBoku = [boku] {
    if (boku) boku->SetActive(false);
  };
  // Without Kuzaro the callback is not run, so Boku is still showing when the dialog comes.
  if (kuzaro) co_await kuzaro->PlayMakibishiBad(hideBoku);
  ShowGameOverDialog();
}

KZ_REGISTER(Stage10PrefabController, StagePrefabController, t) {
  using S = Stage10PrefabController;
  t.Field("bokuMakibishi", &S::bokuMakibishi);
  t.Field("bokuMakibishiAndWaraji", &S::bokuMakibishiAndWaraji);
  t.Field("bokuBoots", &S::bokuBoots);
  t.Field("kuzaroParent", &S::kuzaroParent);
  t.Field("isWarajiBad", &S::isWarajiBad);
  t.Op("OnClickDoorButtonForMakibishi", &S::OnClickDoorButtonForMakibishi);
}
