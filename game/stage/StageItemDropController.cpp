/*
 * Turns a drop on the zone into a single `Dispatch` call, with the item removed before or after
 * it. The event supplies the dragged object, the accepted list filters it, and removal goes
 * through the stage scene when one can be found.
 */
#include "game/stage/StageItemDropController.h"

#include <algorithm>

#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Scene.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

bool StageItemDropController::Accepts(int itemId) const {
  return std::find(dropItemIds.begin(), dropItemIds.end(), itemId) != dropItemIds.end();
}

void StageItemDropController::OnDrop(kz::PointerEventData& eventData) {
  kz::Ptr<kz::GameObject> dragged = eventData.pointerDrag;
  auto* item = dragged ? dragged->GetComponent<ItemPrefabController>() : nullptr;
  if (!item || !Accepts(item->itemId)) return;
  // Copied first, because the removal may take the item away before Dispatch needs its id.
  const int itemId = item->itemId;
  if (order_ == RemoveItem::BeforeDispatch) Remove(dragged.get());
  Dispatch(itemId);
  // Tested again, since Dispatch may itself have got rid of the object.
  if (order_ == RemoveItem::AfterDispatch && dragged) Remove(dragged.get());
}

void StageItemDropController::Remove(kz::GameObject* item) {
  if (!stageSceneController)
    if (kz::GameObject* g = kz::Find(StageSceneController::kObjectName))
      stageSceneController = g->GetComponent<StageSceneController>();
  if (stageSceneController) stageSceneController->UseUpItem(item);
  else kz::Object::Destroy(item);
}

void StageItemDropController::OnPointerEnter(kz::PointerEventData&) { kz::Debug::Log("OnPointerEnter"); }
void StageItemDropController::OnPointerExit(kz::PointerEventData&) { kz::Debug::Log("OnPointerExit"); }

KZ_REGISTER(StageItemDropController, BaseSceneBehaviour, t) {
  t.Field("dropItemIds", &StageItemDropController::dropItemIds);
}
