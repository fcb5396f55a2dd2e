/*
 * Runs a drop from the finger's release to its result. OnDrop blocks input, looks the item up and
 * hides it, and Reaction then either shows the result at once or sets the animator going, whose
 * end event finishes the job later. Between the two, the accepted item waits in
 * tmpPointerDragData, and the blocker stays on until the result or an end event switches it off.
 */
#include "game/stage/DropController.h"

#include "game/stage/BlockerGuard.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void DropController::Blocker(bool on) { BlockerGuard::Switch(on); }

ItemPrefabController* DropController::DroppedItem(const kz::PointerEventData& eventData) {
  kz::GameObject* dragged = eventData.pointerDrag;
  return dragged ? dragged->GetComponent<ItemPrefabController>() : nullptr;
}

bool DropController::AnimatorUnder(const kz::GameObject* hidden) const {
  if (!animator || !hidden) return false;
  // The walk starts at the animator's own object and climbs to the root, so an animator directly
  // on the hidden object counts too.
  for (const kz::GameObject* g = animator->gameObject(); g; g = g->parent())
    if (g == hidden) return true;
  return false;
}

// With beforeItemIds {7, 12}, id 12 gives index 1, hence "Action" 2 and afterItem[1]. If an id is
// listed twice, the first position wins.
int DropController::ActionIndexOf(int itemId) const {
  for (size_t i = 0; i < beforeItemIds.size(); ++i)
    if (beforeItemIds[i] == itemId) return static_cast<int>(i);
  return -1;
}

void DropController::OnDrop(kz::PointerEventData& pointerEventData) {
  kz::Debug::Log("OnDrop");
  Blocker(true);
  kz::GameObject* dragged = pointerEventData.pointerDrag;
  auto* item = dragged ? dragged->GetComponent<ItemPrefabController>() : nullptr;
  const int index = item ? ActionIndexOf(item->itemId) : -1;
  // A refused drop leaves the item visible, so that its own end-of-drag handling can put it back.
  if (index < 0) {
    Blocker(false);
    return;
  }
  dragged->SetActive(false);
  tmpPointerDragData = dragged;
  Reaction(index);
}

void DropController::Reaction(int index) {
  // A bad-end zone gets its "Action" before anything is hidden; other zones get it only in the
  // last step.
  if (stageForBadEnd && animator) animator->SetInteger("Action", index + 1);
  // Each hide counts only if it will really happen: an unset flag or an empty HideOwnObject cannot
  // stop the animator.
  const bool reactionStops =
      (isOwnObjectHide && AnimatorUnder(gameObject())) || (HideOwnObject && AnimatorUnder(HideOwnObject.get()));
  if (isOwnObjectHide) gameObject()->SetActive(false);
  if (HideOwnObject) HideOwnObject->SetActive(false);
  if (dropEndSuccessed) IsSuccessFlg = true;
  if (reactionStops)
    kz::Debug::LogWarning("DropController: " + gameObject()->Path() +
                          " hides its own animator; its result shows at once");
  if (!animator || reactionStops) {
    itemShow(index);
    return;
  }
  // The shift by one keeps 0 free to mean no reaction, the value EndAnimationEvent puts back.
  animator->SetInteger("Action", index + 1);
}

// Reached straight from Reaction or later from EndAnimationEvent. With an empty afterItem it stops
// after the blocker, so the used item stays hidden and is not destroyed here.
void DropController::itemShow(int index) {
  Blocker(false);
  if (afterItem.empty()) return;
  if (index >= 0 && index < static_cast<int>(afterItem.size())) {
    if (afterItem[index]) afterItem[index]->SetActive(true);
  } else {
    kz::Debug::LogWarning("DropController: no afterItem for index " + std::to_string(index) + " on " +
                          gameObject()->Path());
  }
  if (!isLevedUseItem && tmpPointerDragData) kz::Object::Destroy(tmpPointerDragData.get());
}

// The index comes from the animation event and counts from 0 like afterItem, so the clip played
// for "Action" 2 must pass 1.
void DropController::EndAnimationEvent(int index) {
  itemShow(index);
  if (animator) animator->SetInteger("Action", 0);
  Blocker(false);
}

// Marks success without showing an afterItem, destroying the item or resetting "Action".
void DropController::EndAnimationForEndFlg() {
  IsSuccessFlg = true;
  Blocker(false);
}

// The blocker goes off even when no stage controller is found, so input comes back in either case.
void DropController::BadEnd() {
  if (stageForBadEnd)
    if (auto* stage = stageForBadEnd->GetComponent<StagePrefabController>()) stage->ShowGameOver();
  Blocker(false);
}

void DropController::OnPointerEnter(kz::PointerEventData&) { kz::Debug::Log("OnPointerEnter"); }
void DropController::OnPointerExit(kz::PointerEventData&) { kz::Debug::Log("OnPointerExit"); }

KZ_REGISTER(DropController, BaseSceneBehaviour, t) {
  t.Field("beforeItemIds", &DropController::beforeItemIds);
  t.Field("animator", &DropController::animator);
  t.Field("afterItem", &DropController::afterItem);
  t.Field("isOwnObjectHide", &DropController::isOwnObjectHide);
  t.Field("HideOwnObject", &DropController::HideOwnObject);
  t.Field("dropEndSuccessed", &DropController::dropEndSuccessed);
  t.Field("stageForBadEnd", &DropController::stageForBadEnd);
  t.Field("isLevedUseItem", &DropController::isLevedUseItem);
  t.Field("tmpPointerDragData", &DropController::tmpPointerDragData);
  t.Field("IsSuccessFlg", &DropController::IsSuccessFlg);
  t.Op("EndAnimationEvent", &DropController::EndAnimationEvent);
  t.Op("EndAnimationForEndFlg", &DropController::EndAnimationForEndFlg);
  t.Op("BadEnd", &DropController::BadEnd);
}
