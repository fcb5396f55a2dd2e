/*
 * Registers the test-only stage and drop-zone controllers, exposing one method and two fields by
 * name, and implements the drop zone whose dispatches are logged with the inventory's state at
 * that moment.
 */
#include "game/stage/TestComponents.h"

#include "platform/core/Registry.h"

KZ_REGISTER(HookRecordingStage, StagePrefabController, t) {
  t.Op("InfiniteScrollRoom", &HookRecordingStage::InfiniteScrollRoom);
}

#include <algorithm>

#include "game/stage/ItemPrefabController.h"
#include "platform/core/Scene.h"

KZ_REGISTER(PiecesTestStage, StagePrefabController, t) {
  t.Field("kuzaroWrap", &PiecesTestStage::kuzaroWrap);
  t.Field("bokuBoots", &PiecesTestStage::bokuBoots);
}

void RecordingItemDropZone::Dispatch(int itemId) {
  if (std::find(listed.begin(), listed.end(), itemId) == listed.end()) return;
  auto* scene = kz::FindObjectOfType<StageSceneController>();
  // Without a scene the call is still recorded, with itemStillHeld false.
  calls.push_back({itemId, scene && scene->HasItem(itemId)});
}

KZ_REGISTER(RecordingItemDropZoneBefore, StageItemDropController, t) {}
KZ_REGISTER(RecordingItemDropZoneAfter, StageItemDropController, t) {}
