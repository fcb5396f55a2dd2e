#pragma once
// Lays the active children of its object out in a grid of fixed cells, row by row from the top
// left, centred on the object. Runs after the frame's updates, so children added during the
// frame are placed before they are drawn.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class GridLayoutGroup : public kz::Component {
 public:
  kz::Vector2 cellSize{100, 100};
  kz::Vector2 spacing{0, 0};
  int constraintCount = 4;  // columns

  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};
