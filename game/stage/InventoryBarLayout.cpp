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
  size_t n = 0;
  bool same = true;
  for (auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    if (n >= placed_.size() || placed_[n].get() != child.get()) same = false;
    ++n;
  }
  if (!same || n != placed_.size()) Arrange();
}

void InventoryBarLayout::Arrange() {
  placed_.clear();
  for (auto& child : gameObject()->children())
    if (child->activeSelf() && !child->destroyPending()) placed_.emplace_back(child.get());
  const float spacing = SpacingFor(static_cast<int>(placed_.size()));
  int slot = 0;
  for (auto& ref : placed_) {
    kz::GameObject* item = ref.get();
    if (!BeingDragged(item)) {
      kz::Vector3& p = item->transform().localPosition;
      p = {firstSlot.x + slot * spacing, firstSlot.y, p.z};
    }
    ++slot;
  }
}

float InventoryBarLayout::SpacingFor(int count) const {
  // Unchecked offers can bring a fifth item and more: they share the four slots' span rather
  // than run off the screen's edge, where they could never be seen or dragged again.
  if (count <= kSlots) return slotSpacing;
  return slotSpacing * (kSlots - 1) / (count - 1);
}

KZ_REGISTER(InventoryBarLayout, kz::Component, t) {
  t.Field("firstSlot", &InventoryBarLayout::firstSlot);
  t.Field("slotSpacing", &InventoryBarLayout::slotSpacing);
}
