#pragma once
// What the player sees of a drag besides the item itself: the drop place under the finger lights
// up when it would take the item, and an item a place takes sinks into it from where the finger
// let go, instead of vanishing. Drawn by one overlay object in the stage scene, above the rooms
// and below the bar, the arrows and the dialogs. Purely a picture: it never takes a hit, and it
// changes nothing of what a drop does.
//
// Also the place where "would this place take this item" is answered, for the overlay and for
// TapMarks (the same rules as the places' own drop handlers).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kz {
class Image;
class Sprite;
}  // namespace kz

// The object of the drop handler a hit at `hit` reaches (walking up, as the event system does),
// or null.
kz::GameObject* DropPlaceFor(kz::GameObject* hit);
// Whether the drop place `place` would take the item `itemId` now: a drop zone that lists it,
// a stage-item zone that lists it, an empty trap zone. False for null and any other handler.
bool WouldTakeItem(kz::GameObject* place, int itemId);
// The object's rectangle in canvas coordinates (its turned corners' bounds).
kz::Rect CanvasBounds(kz::GameObject* g);
// Places `overlay` (a child of `layer`) over `canvasRect`, grown by `margin` on every side.
void CoverRect(kz::GameObject* overlay, kz::GameObject* layer, kz::Rect canvasRect, float margin);

class DragFeedback : public kz::Component {
 public:
  kz::Ptr<kz::Image> placeGlow;  // laid over the place that would take the dragged item
  kz::Ptr<kz::Image> sinking;    // the taken item's picture on its way into the place
  float glowMargin = 14;
  static constexpr float kSinkSeconds = 0.3f;

  // The live overlay of the open stage scene, or null.
  static DragFeedback* Current();
  // Lights `place` up (null: nothing is lit).
  void LightPlace(kz::GameObject* place);
  kz::GameObject* litPlace() const { return lit_.get(); }
  // A place took an item: its picture sinks from `fromCanvas` (its size `size`) into `place`.
  void Sink(const std::shared_ptr<kz::Sprite>& picture, kz::Vector2 fromCanvas, kz::Vector2 size,
            kz::GameObject* place);

  void Awake() override;
  void LateUpdate() override;

 private:
  kz::Ptr<kz::GameObject> lit_;
  kz::Vector2 sinkFrom_, sinkTo_, sinkSize_;
  float sinkLeft_ = 0;
};
