#include "game/stage/TestComponents.h"

#include "platform/core/Registry.h"

KZ_REGISTER(HookRecordingStage, StagePrefabController, t) {
  t.Op("InfiniteScrollRoom", &HookRecordingStage::InfiniteScrollRoom);
}
