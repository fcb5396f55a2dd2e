/*
 * Offers items through the stage scene's dialog, or ends the game, in answer to taps and to its
 * object being shown or hidden. Init finds the StageSceneController that the handlers share, and
 * until that reference is set they offer nothing. A wrong tap runs GameOver as a routine of this
 * component, so the object has to stay shown until the dialog opens.
 */
#include "game/stage/ItemGetController.h"

#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

void ItemGetController::Init() {
  // A reference that is already set is kept, and the scene is searched only without one.
  if (stageSceneController) return;
  if (kz::GameObject* g = kz::Find(StageSceneController::kObjectName))
    stageSceneController = g->GetComponent<StageSceneController>();
}

// An id of 0 means there is nothing to offer, here and in OnDisable.
void ItemGetController::OnEnable() {
  if (activeGetItemId != 0 && stageSceneController) stageSceneController->ItemGetDialog(activeGetItemId);
}

void ItemGetController::OnDisable() {
  if (disableGetItemId != 0 && stageSceneController) stageSceneController->ItemGetDialog(disableGetItemId);
}

void ItemGetController::OnClickItemGetCheckItemMax(int itemId) {
  if (!stageSceneController) return;
  // More than kBarCapacity - 1 children means the bar is full: with three the item is still
  // offered, with four the full dialog appears and this object stays for another try.
  if (stageSceneController->ItemList && stageSceneController->ItemList->transform().childCount() > kBarCapacity - 1) {
    stageSceneController->ShowItemFullDialog();
    return;
  }
  stageSceneController->ItemGetDialog(itemId);
  // Hiding the object also sets off OnDisable, so a disableGetItemId that is not 0 is offered
  // right after this item.
  gameObject()->SetActive(false);
}

void ItemGetController::OnClickGetConditionally(int itemId) {
  if (!stageSceneController) return;
  if (conditionalItemId == 0) {
    stageSceneController->ItemGetDialog(itemId);
    return;
  }
  for (auto& entry : stageSceneController->UserItems) {
    if (!entry) continue;
    auto* item = entry->GetComponent<ItemPrefabController>();
    if (item && item->itemId == itemId) {
      stageSceneController->ItemGetDialog(itemId);
      return;
    }
  }
  // Reached only when no entry of UserItems matched; the loop returns on the first match, so one
  // tap opens one dialog.
  StartCoroutine(GameOver());
}

void ItemGetController::OnClickGameOver() { StartCoroutine(GameOver()); }

// The one-second wait belongs to the animation: without badAnimator the dialog opens with no
// delay. The scene reference is tested after the wait, since it may have changed by then.
kz::Routine ItemGetController::GameOver() {
  if (badAnimator) {
    badAnimator->Play("Action");
    co_await kz::Wait(1);
  }
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
}

KZ_REGISTER(ItemGetController, BaseSceneBehaviour, t) {
  t.Field("conditionalItemId", &ItemGetController::conditionalItemId);
  t.Field("activeGetItemId", &ItemGetController::activeGetItemId);
  t.Field("disableGetItemId", &ItemGetController::disableGetItemId);
  t.Field("badAnimator", &ItemGetController::badAnimator);
  t.Field("stageSceneController", &ItemGetController::stageSceneController);
  t.Op("OnClickItemGetCheckItemMax", &ItemGetController::OnClickItemGetCheckItemMax);
  t.Op("OnClickGetConditionally", &ItemGetController::OnClickGetConditionally);
  t.Op("OnClickGameOver", &ItemGetController::OnClickGameOver);
}
