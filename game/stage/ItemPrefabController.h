#pragma once
// One item in the inventory bar: its picture, and dragging it onto a place in the rooms. The
// engine hands the drop to the zone under the finger before it tells the item that the drag
// ended, so a trap zone can take the item over (parentTransform, isDrag) on the way.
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

  kz::Ptr<kz::Image> itemImage;  // the picture; its object also carries a button
  int itemId = 0;
  bool isDrag = true;
  kz::Ptr<kz::GameObject> parentTransform;      // where the item goes back to when a drag ends
  kz::Ptr<kz::GameObject> parentRectTransform;  // the rectangle pointer positions are read in
  kz::Vector2 initLocalPosition;

  // Sets the picture up once itemId is set.
  void initialize();
  // Turns the item into a pick-up: a tap on its picture puts its id into the bar and removes it.
  void AddItemGetEvent();

  void OnBeginDrag(kz::PointerEventData& eventData) override;
  void OnDrag(kz::PointerEventData& eventData) override;
  void OnEndDrag(kz::PointerEventData& eventData) override;

  // "Sprite/ItemImage/item_26"
  static std::string ItemImagePath(int itemId);

 private:
  void SetBlocksRaycasts(bool blocks);
};
