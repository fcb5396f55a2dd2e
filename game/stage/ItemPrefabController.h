#pragma once
// One item in the inventory bar: its picture, and dragging it onto a place in the rooms. The
// engine hands the drop to the zone under the finger before it tells the item that the drag
// ended, so a trap zone can take the item over (parentTransform, isDrag) on the way.
//
// A click on the picture (no drag) picks the item up instead: it lifts and stays lifted, and the
// next tap puts it where that tap lands, through the event system's carry (PointerEvents.h), so
// the place hears the same drop, in the same order, as from a drag ending there. While it is
// dragged or carried the item shows a little larger over a shadow, the place under it lights up
// when it would take it, and where the drag ends the picture glides to its new place from where
// it was let go (a place that takes it lets it sink in, DragFeedback).
#include <string>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace kz {
class Image;
}

class ItemPrefabController : public BaseSceneBehaviour,
                             public kz::IBeginDragHandler,
                             public kz::IDragHandler,
                             public kz::IEndDragHandler {
 public:
  static constexpr float MaxItemHeight = 300.f;
  // The largest side of the picture as the bar shows it, so it sits on a slot's face, clear of
  // its rim (a 132 slot with a 6 px outline inside a 12 px border).
  static constexpr float kSlotPictureSize = 92.f;
  // How much larger a dragged item shows, and how long its picture glides into place.
  static constexpr float kLift = 1.18f;
  static constexpr float kGlideSeconds = 0.15f;

  kz::Ptr<kz::Image> itemImage;  // the picture; its object also carries a button
  kz::Ptr<kz::Image> shadowImage;  // shown under the picture while the item is lifted
  int itemId = 0;
  bool isDrag = true;
  kz::Ptr<kz::GameObject> parentTransform;      // where the item goes back to when a drag ends
  kz::Ptr<kz::GameObject> parentRectTransform;  // the rectangle pointer positions are read in
  kz::Vector2 initLocalPosition;

  // Sets the picture up once itemId is set.
  void initialize();
  // Turns the item into a pick-up: a tap on its picture puts its id into the bar and removes it.
  void AddItemGetEvent();

  void Init() override;
  void UpateView() override;
  void OnDisable() override;
  void OnBeginDrag(kz::PointerEventData& eventData) override;
  void OnDrag(kz::PointerEventData& eventData) override;
  void OnEndDrag(kz::PointerEventData& eventData) override;

  // "Sprite/ItemImage/item_26"
  static std::string ItemImagePath(int itemId);
  // Whether the item is lifted (dragged or picked up by a click).
  bool lifted() const { return lifted_; }
  // The item's scale in the bar (its picture fits a slot).
  float restScale() const { return restScale_; }

 private:
  void SetBlocksRaycasts(bool blocks);
  void OnClickPicture();
  void Lift(bool up);
  // The picture's centre in canvas coordinates.
  kz::Vector2 PictureCentre() const;
  void SetPictureOffset(kz::Vector2 offset);
  float templateScale_ = 1;
  float restScale_ = 1;
  bool lifted_ = false;
  kz::Vector3 pictureRest_, shadowRest_;
  kz::Vector2 glideFrom_;
  float glideLeft_ = 0;
};
