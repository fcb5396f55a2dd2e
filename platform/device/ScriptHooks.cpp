/*
 * Keeps one replaceable callback per question and runs it afresh on each query, so nothing is
 * cached. For the blocker, an outer nullopt means no callback is set, while an inner one is the
 * callback's own answer.
 */
#include "platform/device/ScriptHooks.h"

namespace kz::ScriptHooks {
namespace {
InventoryProvider& TheInventory() {
  static InventoryProvider p;
  return p;
}
BlockerProvider& TheBlocker() {
  static BlockerProvider p;
  return p;
}
}  // namespace

void SetInventoryProvider(InventoryProvider provider) { TheInventory() = std::move(provider); }
void SetBlockerProvider(BlockerProvider provider) { TheBlocker() = std::move(provider); }

std::optional<std::vector<std::pair<int, GameObject*>>> Inventory() {
  if (!TheInventory()) return std::nullopt;
  return TheInventory()();
}
std::optional<std::optional<bool>> Blocker() {
  if (!TheBlocker()) return std::nullopt;
  return TheBlocker()();
}

}  // namespace kz::ScriptHooks
