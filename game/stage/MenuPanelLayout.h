#pragma once
// One spacing rule for every menu panel: its rows (the title first, then the buttons, top to
// bottom) keep `padding` from the panel's top and bottom edges, and the room left between them
// is shared out evenly, so no menu crowds its top and leaves a hole below. Rows that are hidden
// take no room. Laid out when the panel is created and again whenever a row is shown or hidden.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MenuPanelLayout : public kz::Component {
 public:
  std::vector<kz::Ptr<kz::GameObject>> rows;
  float padding = 44;
  float maxGap = 56;  // a short menu keeps its rows together and centres them

  void Awake() override { Arrange(); }
  void LateUpdate() override;
  // Places the shown rows now.
  void Arrange();

 private:
  std::vector<bool> shown_;
};
