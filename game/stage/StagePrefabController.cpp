/*
 * Carries a stage from its start to its result dialog, mostly as routines that await one another.
 * The door path runs from OnclickDoorButton through IsStageClear to StageFinish, which either
 * plays the success and shows the clear dialog or hands over to BadEnd. Stages with other endings
 * start one of the three option-driven sequences, which take their options by value so that the
 * options last as long as the routine. The dialogs belong to the stage scene, so
 * stageSceneController has to be set in the template or found in Init before an ending runs.
 */
#include "game/stage/StagePrefabController.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

void StagePrefabController::Init() {
  // A stage scene set in the template wins; the search by name is the fallback. It comes before
  // TutorialStage so that an override can already use the stage scene.
  if (!stageSceneController)
    if (kz::GameObject* g = kz::Find(StageSceneController::kObjectName))
      stageSceneController = g->GetComponent<StageSceneController>();
  if (isTutorialStage) TutorialStage();
}

void StagePrefabController::Blocker(bool on) { BlockerGuard::Switch(on); }

KuzaroPrefabController* StagePrefabController::CreateKuzaro(const std::shared_ptr<kz::Prefab>& kuzaroPrefab,
                                                            kz::GameObject* parent) {
  if (!kuzaroPrefab) {
    kz::Debug::LogWarning("StagePrefabController: no Kuzaro template");
    return nullptr;
  }
  kz::GameObject* kuzaro = kz::Instantiate(kuzaroPrefab, parent);
  if (!kuzaro) return nullptr;
  auto* controller = kuzaro->GetComponent<KuzaroPrefabController>();
  // The new Kuzaro stays in the scene in this case; only the returned pointer is null.
  if (!controller) kz::Debug::LogWarning("StagePrefabController: " + kuzaroPrefab->path + " has no KuzaroPrefabController");
  return controller;
}

void StagePrefabController::OnClickItem(int itemId) {
  if (stageSceneController) stageSceneController->ItemGetDialog(itemId);
}

void StagePrefabController::OnclickDoorButton() {
  Blocker(true);
  // The result is fixed here, before the door opens and StageFinish waits, so a later change in
  // the trap zone does not alter it.
  const bool clear = IsStageClear();
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(clear));
}

void StagePrefabController::DoorOpen() {
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
}

bool StagePrefabController::IsStageClear() {
  if (!trapZone) return false;
  // The name is the one StageSceneController::ItemGet gives to collected items. An empty zone
  // returns before trapItem and trapItemId are written, so both keep their earlier values.
  kz::GameObject* item = trapZone->transform().Find("item");
  if (!item) return false;
  trapItem = item;
  auto* controller = item->GetComponent<ItemPrefabController>();
  trapItemId = controller ? controller->itemId : 0;
  if (trapItemId == trapSuccessItemId) return true;
  kz::Debug::Log("no successItem");
  return false;
}

kz::Routine StagePrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  // Held in a kz::Ptr so that it can be tested again after the wait.
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, centerRoom.get());
  co_await kz::Wait(1);
  if (!isSuccess) {
    // BadEnd is started, not awaited: this routine's guard ends at the co_return, and BadEnd takes
    // a guard of its own.
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_return;
  }
  co_await PlayPrankSuccess(kuzaro);
  ShowGameClearDialog();
}

// Each actor is optional: a missing Kuzaro or Boku drops only his own steps, while the 0.8 s wait
// stays. Boku is activated first, so he is already there while Kuzaro goes down.
kz::Routine StagePrefabController::PlayPrankSuccess(kz::Ptr<KuzaroPrefabController> kuzaro) {
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  if (kuzaro) co_await kuzaro->PlayDown(280);
  co_await kz::Wait(0.8);
  if (bokuController) co_await bokuController->PlaySuccess();
  if (boku) boku->SetActive(false);
}

kz::Routine StagePrefabController::BadEnd(kz::GameObject*, KuzaroPrefabController* kuzaroPrefabController) {
  kz::Ptr<KuzaroPrefabController> kuzaro(kuzaroPrefabController);
  BlockerGuard blocker;
  // Without a Kuzaro the catch is skipped and the dialog still comes, so a missing template does
  // not keep the stage from ending.
  if (kuzaro) co_await kuzaro->PlayCatch();
  ShowGameOverDialog();
}

void StagePrefabController::ShowGameClearDialog() {
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
  else kz::Debug::LogWarning("StagePrefabController: no stage scene for the clear dialog");
}

void StagePrefabController::ShowGameOverDialog() {
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  else kz::Debug::LogWarning("StagePrefabController: no stage scene for the game-over dialog");
}

kz::Routine StagePrefabController::PlayCatchEnding(CatchEnding ending) {
  // With `switchBlockerOn` false the guard takes over a blocker that is already on, so the caller
  // must have switched it on.
  BlockerGuard blocker = ending.switchBlockerOn ? BlockerGuard() : BlockerGuard(BlockerGuard::kAlreadyOn);
  kz::Ptr<KuzaroPrefabController> kuzaro =
      CreateKuzaro(ending.kuzaro ? ending.kuzaro : kuzaroTemplate, ending.parent ? ending.parent : centerRoom.get());
  if (ending.firstWait > 0) co_await kz::Wait(ending.firstWait);
  // The call goes through a pointer to a member function, which needs the raw pointer from get().
  // Without a Kuzaro the clean-up follows the first wait directly.
  if (kuzaro) co_await (kuzaro.get()->*(ending.sequence ? ending.sequence : &KuzaroPrefabController::PlayCatch))();
  if (ending.destroyBadBokuAndKuzaro && badBokuAndKuzaro) kz::Object::Destroy(badBokuAndKuzaro.get());
  if (ending.destroyKuzaro && kuzaro) kz::Object::Destroy(kuzaro->gameObject());
  if (ending.beforeDialog) ending.beforeDialog();
  ShowGameOverDialog();
  // Without a stage scene the dialog call above only logs; this line still releases the blocker.
  BlockerGuard::EndAll();
}

// Forwards the defaults: the base's boku, no first wait, Boku not hidden, the blocker taken as
// already on. The temporary is built here, outside any co_await expression.
kz::Routine StagePrefabController::PlayBokuLeavesEnding() { return PlayBokuLeavesEnding(BokuLeavesEnding{}); }

kz::Routine StagePrefabController::PlayBokuLeavesEnding(BokuLeavesEnding ending) {
  BlockerGuard blocker = ending.switchBlockerOn ? BlockerGuard() : BlockerGuard(BlockerGuard::kAlreadyOn);
  // Chosen once, before the wait, so a later change of the base's `boku` does not affect this
  // ending.
  kz::Ptr<kz::GameObject> who = ending.boku ? ending.boku : boku.get();
  if (ending.firstWait > 0) co_await kz::Wait(ending.firstWait);
  if (who) {
    who->SetActive(true);
    // A missing walker, like a missing Boku, is only logged; the clear dialog follows in either
    // case.
    if (kz::Ptr<BokuPrefabController> walker = who->GetComponent<BokuPrefabController>()) co_await walker->PlaySuccess();
    else kz::Debug::LogWarning("StagePrefabController: " + who->Path() + " has no BokuPrefabController");
    if (ending.hideBoku && who) who->SetActive(false);
  } else {
    kz::Debug::LogWarning("StagePrefabController: no Boku to leave");
  }
  if (ending.beforeDialog) ending.beforeDialog();
  ShowGameClearDialog();
  if (ending.afterDialog) ending.afterDialog();
  BlockerGuard::EndAll();
}

kz::Routine StagePrefabController::PlayStateThenGameOver(StateThenGameOver ending) {
  BlockerGuard blocker = ending.switchBlockerOn ? BlockerGuard() : BlockerGuard(BlockerGuard::kAlreadyOn);
  // Play is not awaited, so `wait` alone sets the time until the dialog. It has to cover the
  // state's length if the player is to see the state to its end.
  if (ending.animator && !ending.state.empty()) ending.animator->Play(ending.state);
  if (ending.wait > 0) co_await kz::Wait(ending.wait);
  if (ending.beforeDialog) ending.beforeDialog();
  ShowGameOverDialog();
  BlockerGuard::EndAll();
}

// Unlike ShowGameOverDialog, this operation skips a missing stage scene without a log line.
void StagePrefabController::ShowGameOver() {
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
}

// The stage scene calls this once the items of combineItemIds have been found and handed to
// Destroy.
void StagePrefabController::CombineItems() { CallbackCombineItems(); }

// `room` is the stage scene's nowRoom, already updated for the move.
void StagePrefabController::MoveRoom(int room) { CallbackMoveRoom(room); }

// The controller names this struct as a friend, which lets the registration take the addresses of
// protected and private fields.
struct StagePrefabControllerFields {
  static void Fill(kz::TypeBuilder<StagePrefabController>& t) {
    using S = StagePrefabController;
    t.Field("stageSceneController", &S::stageSceneController);
    t.Field("doorOpen", &S::doorOpen);
    t.Field("doorClose", &S::doorClose);
    t.Field("doorWrap", &S::doorWrap);
    t.Field("centerRoom", &S::centerRoom);
    t.Field("kuzaroTemplate", &S::kuzaroTemplate);
    t.Field("boku", &S::boku);
    t.Field("badBokuAndKuzaro", &S::badBokuAndKuzaro);
    t.Field("trapZone", &S::trapZone);
    t.Field("trapSuccessItemId", &S::trapSuccessItemId);
    t.Field("isTutorialStage", &S::isTutorialStage);
    t.Field("combineItemIds", &S::combineItemIds);
    t.Field("trapItem", &S::trapItem);
    t.Field("trapItemId", &S::trapItemId);
    t.Op("OnClickItem", &S::OnClickItem);
    t.Op("OnclickDoorButton", &S::OnclickDoorButton);
    t.Op("DoorOpen", &S::DoorOpen);
    t.Op("ShowGameOver", &S::ShowGameOver);
    t.Op("CombineItems", &S::CombineItems);
    t.Op("MoveRoom", &S::MoveRoom);
  }
};

KZ_REGISTER(StagePrefabController, BaseSceneBehaviour, t) { StagePrefabControllerFields::Fill(t); }
