#pragma once
// Two facts of the game that the script runner (`kuzaro script`) cannot see for itself: what the
// inventory bar holds and whether the input blocker is on. The game hands them over here; the
// engine never calls into the game otherwise.
//
//   // the inventory bar's component, in Awake:
//   kz::ScriptHooks::SetInventoryProvider([this] { return ItemsInBarOrder(); });
//   // ... and in OnDestroy, so the runner never calls a dead object:
//   kz::ScriptHooks::SetInventoryProvider(nullptr);
//
// The same for the input blocker with SetBlockerProvider. Without a provider the runner's
// `drag ITEM`, `expect items` and `expect blocker` lines fail, saying the game gave no answer.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kz {
class GameObject;
}

namespace kz::ScriptHooks {

// Item id and the item's object, in bar order (first = leftmost).
using InventoryProvider = std::function<std::vector<std::pair<int, GameObject*>>()>;
// true while the blocker is on; nullopt when there is no blocker right now.
using BlockerProvider = std::function<std::optional<bool>()>;

void SetInventoryProvider(InventoryProvider provider);  // null clears it
void SetBlockerProvider(BlockerProvider provider);

// The runner's side. nullopt: no provider installed.
std::optional<std::vector<std::pair<int, GameObject*>>> Inventory();
std::optional<std::optional<bool>> Blocker();

}  // namespace kz::ScriptHooks
