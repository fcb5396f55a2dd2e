/*
 * Compares the rows' visibility each frame with what the last Arrange recorded, and lays them out
 * again only on a difference. Arrange measures the shown rows, derives one gap from RoomTop and
 * RoomBottom, and places them downwards in list order. A changed row height, padding or title is
 * not noticed and needs a direct Arrange call.
 */
#include "game/stage/MenuPanelLayout.h"

#include <algorithm>

#include "platform/core/Registry.h"

void MenuPanelLayout::LateUpdate() {
  std::vector<bool> now;
  for (auto& row : rows) now.push_back(row && row->activeSelf());
  if (now != shown_) Arrange();
}

float MenuPanelLayout::RoomTop() const {
  const float half = transform().size().y / 2;
  if (!title) return half - padding;
  const kz::RectTransform& t = title->transform();
  return t.localPosition.y - t.size().y / 2;
}

float MenuPanelLayout::RoomBottom() const { return -transform().size().y / 2 + padding; }

void MenuPanelLayout::Arrange() {
  // Recorded before the early return below, so a panel with no shown rows is not arranged again
  // every frame.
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
  const float top = RoomTop(), bottom = RoomBottom();
  // Three rows of 80 in a room of 400 get (400 - 240) / 4 = 40; rows too tall for the room get 0.
  const float gap = std::clamp((top - bottom - used) / float(placed.size() + 1), 0.f, maxGap);
  // What the cap leaves over goes equally above and below, so the block stays centred.
  const float block = used + gap * float(placed.size() - 1);
  float y = (top + bottom) / 2 + block / 2;
  for (kz::GameObject* row : placed) {
    const float h = row->transform().size().y;
    row->transform().localPosition.y = y - h / 2;
    y -= h + gap;
  }
}

KZ_REGISTER(MenuPanelLayout, kz::Component, t) {
  t.Field("title", &MenuPanelLayout::title);
  t.Field("rows", &MenuPanelLayout::rows);
  t.Field("padding", &MenuPanelLayout::padding);
  t.Field("maxGap", &MenuPanelLayout::maxGap);
  t.Op("Arrange", &MenuPanelLayout::Arrange);
}
