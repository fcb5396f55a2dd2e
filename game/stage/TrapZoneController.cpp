/*
 * Marks a dropped item as belonging to this zone by changing two of its fields; the zone itself
 * reparents nothing.
 */
#include "game/stage/TrapZoneController.h"

#include "game/stage/ItemPrefabController.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void TrapZoneController::OnDrop(kz::PointerEventData& eventData) {
  kz::Debug::Log("OnDrop");
  // A child named "item" means the zone is occupied, so a second drop leaves both items as they
  // are.
  if (transform().Find("item")) return;
  kz::GameObject* dragged = eventData.pointerDrag;
  auto* item = dragged ? dragged->GetComponent<ItemPrefabController>() : nullptr;
  if (!item) return;
  item->parentTransform = gameObject();
  item->isDrag = false;
}

void TrapZoneController::OnPointerEnter(kz::PointerEventData&) { kz::Debug::Log("OnPointerEnter"); }
void TrapZoneController::OnPointerExit(kz::PointerEventData&) { kz::Debug::Log("OnPointerExit"); }

KZ_REGISTER(TrapZoneController, BaseSceneBehaviour, t) {}
