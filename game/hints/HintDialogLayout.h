#pragma once
// The hint dialog's panel fitted to the rows it shows: a frame of the right height (one per
// number of rows), the header (title, close button) kept at its top and the rows stacked
// under it, so a stage with one hint gets a panel for one row and the panel grows as the
// next row appears.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace kz {
class Image;
}

class HintDialogLayout : public kz::Component {
 public:
  kz::Ptr<kz::Image> frame;                           // the panel's own picture
  std::vector<std::shared_ptr<kz::Sprite>> frames;    // for 1, 2, 3 rows
  std::vector<kz::Ptr<kz::GameObject>> rows;          // stacked from the top in this order
  std::vector<kz::Ptr<kz::GameObject>> header;        // keep their distance to the top edge
  float firstRowTop = 150;  // from the panel's top edge to the first row's top
  float rowPitch = 216;     // from one row's top to the next one's

  // Lays the panel out for the rows that are active now (at least one row's room).
  void Arrange();
  // How many rows the panel is laid out for at the moment.
  int shownRows() const { return shown_; }

  void Awake() override;

 private:
  std::vector<float> headerFromTop_;
  bool measured_ = false;
  int shown_ = 0;
};
