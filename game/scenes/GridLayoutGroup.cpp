/*
 * Lays out the active children in rows, left to right and top to bottom, with the whole block
 * centred on the parent's origin. Positions change only when Arrange runs.
 */
#include "game/scenes/GridLayoutGroup.h"

#include <vector>

#include "platform/core/Registry.h"

void GridLayoutGroup::Arrange() {
  std::vector<kz::GameObject*> cells;
  for (auto& child : gameObject()->children())
    if (child->activeSelf() && !child->destroyPending()) cells.push_back(child.get());
  if (cells.empty()) return;
  const int columns = constraintCount > 0 ? constraintCount : 1;
  // A single short row is centred by its own width, not that of all columns.
  const int used = static_cast<int>(cells.size()) < columns ? static_cast<int>(cells.size()) : columns;
  // Rounds up: 5 cells in 2 columns need 3 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const float width = used * cellSize.x + (used - 1) * spacing.x;
  const float height = rows * cellSize.y + (rows - 1) * spacing.y;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    auto& t = cells[i]->transform();
    // Two cells 100 wide with spacing 10 make a width of 210 and land at x = -55 and 55.
    t.localPosition.x = -width / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x);
    t.localPosition.y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
  }
}

KZ_REGISTER(GridLayoutGroup, kz::Component, t) {
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}
