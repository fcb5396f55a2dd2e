#include "game/stage/MenuPanelLayout.h"

#include <algorithm>

#include "platform/core/Registry.h"

void MenuPanelLayout::LateUpdate() {
  std::vector<bool> now;
  for (auto& row : rows) now.push_back(row && row->activeSelf());
  if (now != shown_) Arrange();
}

void MenuPanelLayout::Arrange() {
  shown_.clear();
  std::vector<kz::GameObject*> placed;
  float used = 0;
  for (auto& row : rows) {
    const bool on = row && row->activeSelf();
    shown_.push_back(on);
    if (!on) continue;
    placed.push_back(row.get());
    used += row->transform().size().y;
  }
  if (placed.empty()) return;
  const float height = transform().size().y;
  const float free = std::max(0.f, height - 2 * padding - used);
  const float gap = placed.size() > 1 ? std::min(maxGap, free / float(placed.size() - 1)) : 0;
  // What the gap cap leaves over goes equally above and below, so the block stays centred.
  const float block = used + gap * float(placed.size() - 1);
  float top = block / 2;
  for (kz::GameObject* row : placed) {
    const float h = row->transform().size().y;
    row->transform().localPosition.y = top - h / 2;
    top -= h + gap;
  }
}

KZ_REGISTER(MenuPanelLayout, kz::Component, t) {
  t.Field("rows", &MenuPanelLayout::rows);
  t.Field("padding", &MenuPanelLayout::padding);
  t.Field("maxGap", &MenuPanelLayout::maxGap);
  t.Op("Arrange", &MenuPanelLayout::Arrange);
}
