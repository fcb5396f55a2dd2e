#include "game/stage/InventoryBarLayout.h"

#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

namespace {
// An item lets hits through only while the finger drags it.
bool BeingDragged(kz::GameObject* g) {
  auto* group = g->GetComponent<kz::CanvasGroup>();
  return group && !group->blocksRaycasts;
}
}  // namespace

void InventoryBarLayout::LateUpdate() {
  std::vector<kz::GameObject*> shown;
  for (auto& child : gameObject()->children())
    if (child->activeSelf() && !child->destroyPending()) shown.push_back(child.get());
  if (shown != placed_) Arrange();
}

void InventoryBarLayout::Arrange() {
  placed_.clear();
  int slot = 0;
  for (auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    placed_.push_back(child.get());
    if (!BeingDragged(child.get())) {
      kz::Vector3& p = child->transform().localPosition;
      p = {firstSlot.x + slot * slotSpacing, firstSlot.y, p.z};
    }
    ++slot;
  }
}

KZ_REGISTER(InventoryBarLayout, kz::Component, t) {
  t.Field("firstSlot", &InventoryBarLayout::firstSlot);
  t.Field("slotSpacing", &InventoryBarLayout::slotSpacing);
}
