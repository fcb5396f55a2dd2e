/*
 * Plays stage 13's door and brother sequences and handles drops on the brother and the tree. The
 * door takes its result from the trap zone's IsSuccessFlg; on a failure, trapItemId tells the
 * money ending from the usual catch, so IsStageClear has to run before StageFinish. The brother
 * and the tree are drop zones that turn away ids missing from their beforeItemIds and destroy the
 * object of an accepted drop.
 */
#include "game/stages/stage13.h"

#include <algorithm>

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// A missing animator only logs a warning, so the waits after the call still run and the sequence
// reaches its dialog.
void PlayState(kz::Animator* animator, const char* state, const char* who) {
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string(who) + ": no animator for \"" + state + "\"");
}

kz::Animator* AnimatorOf(const kz::Ptr<kz::GameObject>& g) { return g ? g->GetComponent<kz::Animator>() : nullptr; }

bool Accepts(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

void Stage13PrefabController::OnclickDoorButton() {
  Blocker(true);
  IsStageClear();  // only for trapItem and trapItemId: the trap's own zone decides
  // Without a trap zone the door counts as failed.
  const bool flag = dropController && dropController->IsSuccessFlg;
  kz::Debug::Log(std::string("IsSuccessFlg:") + (flag ? "True" : "False"));
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  StartCoroutine(StageFinish(flag));
}

kz::Routine Stage13PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (isSuccess) {
    if (kuzaro) {
      co_await kuzaro->PlaySitdown();
      // Kuzaro sits down and is hidden before the trap's clip starts, so the two are not on screen
      // together.
      kuzaro->gameObject()->SetActive(false);
    }
    PlayState(trapAnimator.get(), "Trap", "Stage13PrefabController");
    co_await kz::Wait(2.5);
    kz::Ptr<BokuPrefabController> bokuController;
    if (boku) {
      boku->SetActive(true);
      bokuController = boku->GetComponent<BokuPrefabController>();
    }
    if (bokuController) co_await bokuController->PlaySuccess();
    ShowGameClearDialog();
    blocker.Release();
    co_return;
  }
  // Reached only when the trap has failed: with the trap set, money (88) on the step makes no
  // difference.
  if (trapItemId == kMoneyItemId) {
    if (kuzaro) {
      // Set before GetMoney starts, so the laid item is there for it to use.
      kuzaro->Hide = trapItem;
      co_await kuzaro->GetMoney();
    }
    ShowGameOverDialog();
    blocker.Release();
    co_return;
  }
  // Hands on the Kuzaro made above, as object and as controller; both are null if none could be
  // made.
  StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
}

void Stage13PrefabController::OnClickBrotherAngry() { StartCoroutine(PlayBrotherAngry()); }

kz::Routine Stage13PrefabController::PlayBrotherAngry() {
  BlockerGuard blocker;
  PlayState(AnimatorOf(brother), "Angry", "Stage13PrefabController");
  co_await kz::Wait(1.5);
  ShowGameOverDialog();
}

void Stage13PrefabController::CallbackCombineItems() {
  if (stageSceneController) stageSceneController->ItemGetDialog(kTrapItemId);
}

void DropStage13BrotherController::OnDrop(kz::PointerEventData& pointerEventData) {
  kz::Debug::Log("OnDrop");
  ItemPrefabController* item = DroppedItem(pointerEventData);
  if (!item || !Accepts(beforeItemIds, item->itemId)) {
    Blocker(false);
    return;
  }
  kz::GameObject* dragged = pointerEventData.pointerDrag;
  tmpPointerDragData = dragged;
  if (item->itemId == kBatItemId) {
    StartCoroutine(playAngry());
  } else if (item->itemId == kMikanItemId) {
    SetShown(brotherOrange, true);
    // Switching off the zone's own object closes it to further drops, so after the mikan the bat
    // can no longer be given here.
    gameObject()->SetActive(false);
    SetShown(moneyAngry, false);
    Blocker(false);
  }
  // Comes last because the tests above still read the item that was dropped.
  kz::Object::Destroy(dragged);
}

kz::Routine DropStage13BrotherController::playAngry() {
  BlockerGuard blocker;
  PlayState(gameObject()->GetComponent<kz::Animator>(), "Angry", "DropStage13BrotherController");
  co_await kz::Wait(1.5);
  if (stagePrefabController) stagePrefabController->ShowGameOver();
}

void DropStage13TreeController::OnDrop(kz::PointerEventData& pointerEventData) {
  // The input is held from the first line, so each way out has to release it: a refused item at
  // once, the first drop at the end of PlayTree, the second through the fall's end event.
  Blocker(true);
  kz::Debug::Log("OnDrop");
  ItemPrefabController* item = DroppedItem(pointerEventData);
  if (!item || !Accepts(beforeItemIds, item->itemId)) {
    Blocker(false);
    return;
  }
  kz::GameObject* dragged = pointerEventData.pointerDrag;
  tmpPointerDragData = dragged;
  kz::Object::Destroy(dragged);
  if (showAnimationNum == 1) {
    StartCoroutine(PlayTree());
  } else if (showAnimationNum == 2) {
    // The fall ends in EndAnimationEvent, which lets go of the input.
    PlayState(animator.get(), "Kuzaro", "DropStage13TreeController");
  } else {
    // The tree has nothing more to give: the item lands in the branches and input goes on.
    Blocker(false);
  }
  // Refused items return earlier and do not use up a step. From the default of 1, the first
  // accepted drop runs PlayTree and leaves 2, the second plays the fall and leaves 3, and later
  // ones change nothing in the tree.
  ++showAnimationNum;
}

// Makes no guard of its own: it relies on OnDrop having blocked the input, and shows the bat
// before letting go.
kz::Routine DropStage13TreeController::PlayTree() {
  PlayState(animator.get(), "Tree", "DropStage13TreeController");
  co_await kz::Wait(2);
  SetShown(bat, true);
  Blocker(false);
}

KZ_REGISTER(Stage13PrefabController, StagePrefabController, t) {
  using S = Stage13PrefabController;
  t.Field("trapAnimator", &S::trapAnimator);
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("brother", &S::brother);
  t.Op("OnclickDoorButton", &S::OnclickDoorButton);
  t.Op("OnClickBrotherAngry", &S::OnClickBrotherAngry);
}

KZ_REGISTER(DropStage13BrotherController, DropController, t) {
  using S = DropStage13BrotherController;
  t.Field("stagePrefabController", &S::stagePrefabController);
  t.Field("brotherOrange", &S::brotherOrange);
  t.Field("moneyAngry", &S::moneyAngry);
}

KZ_REGISTER(DropStage13TreeController, DropController, t) {
  using S = DropStage13TreeController;
  t.Field("showAnimationNum", &S::showAnimationNum);
  t.Field("bat", &S::bat);
}
