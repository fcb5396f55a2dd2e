#pragma once
// One spacing rule for every menu panel: the title stays on the panel's banner, and the rows
// below it (buttons, top to bottom) share the room between the title and the panel's bottom
// edge (less `padding`) evenly: the same space above the first row, between rows and below the
// last, at most `maxGap`, the block centred in that room. So no menu crowds its top and leaves
// a hole below. Hidden rows take no room. Laid out when the panel is created and again
// whenever a row is shown or hidden.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MenuPanelLayout : public kz::Component {
 public:
  kz::Ptr<kz::GameObject> title;  // left where it is; the rows start below it
  std::vector<kz::Ptr<kz::GameObject>> rows;
  float padding = 38;  // the panel's frame at its bottom (and top, without a title)
  float maxGap = 60;

  void Awake() override { Arrange(); }
  void LateUpdate() override;
  // Places the shown rows now.
  void Arrange();
  // The top and bottom of the room the rows share, in the panel's local coordinates.
  float RoomTop() const;
  float RoomBottom() const;

 private:
  std::vector<bool> shown_;
};
