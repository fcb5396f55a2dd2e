/*
 * Turns a zero-based stage index into the resource path of its icon; 0 gives
 * "Sprite/ItemImage/item_26".
 */
#include "game/defs/StageImageConsts.h"

#include "platform/log/Log.h"

std::string StageImageConsts::GetStageImagePath(int index) {
  if (index < 0 || index >= static_cast<int>(idNames.size())) {
    kz::Debug::LogError("StageImageConsts: no stage icon for index " + std::to_string(index));
    return "";
  }
  return std::string("Sprite/ItemImage/") + idNames[index];
}
