/*
 * Sets up an item's picture, moves the item with the finger and can turn it into a pick-up. A drag
 * passes through OnBeginDrag, OnDrag and OnEndDrag, which share the saved position, the parent and
 * isDrag. A zone that takes the item over changes parentTransform and isDrag before OnEndDrag
 * reads them, and that decides whether the item returns to its place or stays where it was
 * dropped.
 */
#include "game/stage/ItemPrefabController.h"

#include "game/stage/StageSceneController.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

std::string ItemPrefabController::ItemImagePath(int itemId) { return "Sprite/ItemImage/item_" + std::to_string(itemId); }

// Needs itemId set beforehand, because the id picks the sprite. Without an image or a sprite it
// logs a warning and leaves the picture as it was.
void ItemPrefabController::initialize() {
  if (!itemImage) {
    kz::Debug::LogWarning("ItemPrefabController: itemImage is not set on " + gameObject()->Path());
    return;
  }
  const std::string path = ItemImagePath(itemId);
  auto sprite = kz::Resources::Load<kz::Sprite>(path);
  if (!sprite) {
    kz::Debug::LogWarning("ItemPrefabController: no item picture " + path);
    return;
  }
  itemImage->sprite = sprite;
  // The native size must be applied before sizeDelta is read, or the limit below would be checked
  // against the size of the earlier picture.
  itemImage->SetNativeSize();
  kz::RectTransform& rect = itemImage->transform();
  const float w = rect.sizeDelta.x, h = rect.sizeDelta.y;
  if (h > MaxItemHeight) {
    // Width and height shrink by the same factor: a picture of 400 by 600 becomes 200 by 300.
    rect.sizeDelta = {w * MaxItemHeight / h, MaxItemHeight};
    // These tall pictures sit low in their slot once shrunk.
    if (itemId >= 49 && itemId <= 53) rect.localPosition.y -= 25;
  }
}

void ItemPrefabController::AddItemGetEvent() {
  auto* scene = kz::FindObjectOfType<StageSceneController>();
  if (!scene || !itemImage) return;
  auto* button = itemImage->GetComponent<kz::Button>();
  if (!button) return;
  // Listeners added at run time and persistent ones are kept apart, so both are cleared; otherwise
  // a tap would still run the earlier action beside the pick-up.
  button->onClick.RemoveAllListeners();
  button->onClick.persistent.clear();
  kz::Ptr<StageSceneController> stage(scene);
  button->onClick.AddListener(this, [stage](ItemPrefabController& self) {
    // The tap can come long after this set-up, so the scene is checked again here.
    if (!stage) return;
    // ItemGet takes no argument, so the id is handed over through GetItemId and must be written
    // first.
    stage->GetItemId = self.itemId;
    stage->ItemGet();
    kz::Object::Destroy(self.gameObject());
  });
}

void ItemPrefabController::SetBlocksRaycasts(bool blocks) {
  if (auto* group = GetComponent<kz::CanvasGroup>()) group->blocksRaycasts = blocks;
}

void ItemPrefabController::OnBeginDrag(kz::PointerEventData&) {
  const kz::Vector3 p = transform().localPosition;
  initLocalPosition = {p.x, p.y};
  // Turning raycasts off also tells InventoryBarLayout that this item is being dragged, so a
  // rearrangement of the bar does not pull it from the finger.
  if (isDrag) {
    parentTransform = gameObject()->parent();
    parentRectTransform = gameObject()->parent();
    // Let the finger's hits fall through to the zone under the item.
    SetBlocksRaycasts(false);
  }
}

// Pointer positions are converted into the parent's rectangle because localPosition is relative to
// the parent. If the conversion fails, the item stays where it was.
void ItemPrefabController::OnDrag(kz::PointerEventData& eventData) {
  if (!isDrag || !parentRectTransform) return;
  kz::Vector2 local;
  if (kz::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTransform->transform(), eventData.position,
                                                                   kz::Camera::main(), local))
    transform().localPosition = {local.x, local.y, 0};
}

void ItemPrefabController::OnEndDrag(kz::PointerEventData&) {
  // The parent is set before the position, since the saved position is only meaningful under that
  // parent. When a zone has cleared isDrag, the restore is skipped and the item keeps its place
  // under the new parent.
  if (parentTransform) transform().SetParent(parentTransform.get());
  if (isDrag) transform().localPosition = {initLocalPosition.x, initLocalPosition.y, transform().localPosition.z};
  // An item a trap zone has taken lies there for good: it lets the finger through from now on,
  // so it can never start another drag and be dropped on a zone or a second trap zone.
  SetBlocksRaycasts(isDrag);
}

KZ_REGISTER(ItemPrefabController, BaseSceneBehaviour, t) {
  t.Field("itemImage", &ItemPrefabController::itemImage);
  t.Field("itemId", &ItemPrefabController::itemId);
  t.Field("isDrag", &ItemPrefabController::isDrag);
  t.Field("parentTransform", &ItemPrefabController::parentTransform);
  t.Field("parentRectTransform", &ItemPrefabController::parentRectTransform);
  t.Field("initLocalPosition", &ItemPrefabController::initLocalPosition);
  t.Op("initialize", &ItemPrefabController::initialize);
  t.Op("AddItemGetEvent", &ItemPrefabController::AddItemGetEvent);
}
