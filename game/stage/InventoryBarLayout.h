#pragma once
// Places the inventory bar's items in its slots, left to right in the order obtained. It moves
// them only when the bar's set of shown items changes, so an item the finger drags (it stays a
// child of the bar while it moves) is left where the finger is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class InventoryBarLayout : public kz::Component {
 public:
  kz::Vector2 firstSlot{-228, 0};  // local position of the leftmost slot
  float slotSpacing = 152;
  static constexpr int kSlots = 4;  // the bar's width holds four items at slotSpacing


  void LateUpdate() override;
  // Places the shown items now.
  void Arrange();
  // The distance between neighbouring items when the bar holds `count` of them.
  float SpacingFor(int count) const;

 private:
  // Held by weak reference: a new item may take the address of one destroyed since, and must
  // still count as a change.
  std::vector<kz::Ptr<kz::GameObject>> placed_;
};
