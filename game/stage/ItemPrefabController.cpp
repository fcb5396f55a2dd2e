#include "game/stage/ItemPrefabController.h"

#include <algorithm>

#include "game/stage/DragFeedback.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

std::string ItemPrefabController::ItemImagePath(int itemId) { return "Sprite/ItemImage/item_" + std::to_string(itemId); }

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
  itemImage->SetNativeSize();
  kz::RectTransform& rect = itemImage->transform();
  const float w = rect.sizeDelta.x, h = rect.sizeDelta.y;
  if (h > MaxItemHeight) {
    rect.sizeDelta = {w * MaxItemHeight / h, MaxItemHeight};
    // These tall pictures sit low in their slot once shrunk.
    if (itemId >= 49 && itemId <= 53) rect.localPosition.y -= 25;
  }
  // The bar shows the picture at most kSlotPictureSize across, and never larger than the
  // template's own scale would.
  const float side = std::max(rect.sizeDelta.x, rect.sizeDelta.y);
  restScale_ = side > 0 ? std::min(templateScale_, kSlotPictureSize / side) : templateScale_;
  transform().localScale = {restScale_, restScale_, 1};
  pictureRest_ = rect.localPosition;
  if (shadowImage) {
    shadowImage->sprite = sprite;
    shadowImage->raycastTarget = false;
    kz::RectTransform& shadow = shadowImage->transform();
    shadow.sizeDelta = rect.sizeDelta;
    // The shadow falls a fixed distance on screen whatever the picture's scale.
    shadow.localPosition = rect.localPosition + kz::Vector3{10, -14, 0} * (1 / restScale_);
    shadowRest_ = shadow.localPosition;
    shadowImage->gameObject()->SetActive(lifted_);
  }
}

void ItemPrefabController::Init() {
  BaseSceneBehaviour::Init();
  templateScale_ = transform().localScale.x;
  restScale_ = templateScale_;
  if (itemImage) pictureRest_ = itemImage->transform().localPosition;
  if (shadowImage) shadowImage->gameObject()->SetActive(false);
  // A click that is no drag picks the item up (AddItemGetEvent replaces this with a pick-up).
  if (auto* button = itemImage ? itemImage->GetComponent<kz::Button>() : nullptr)
    button->onClick.AddListener(this, &ItemPrefabController::OnClickPicture);
}

void ItemPrefabController::OnClickPicture() {
  if (!isDrag || kz::EventSystem::Carried() == gameObject()) return;
  kz::EventSystem::BeginCarry(gameObject());
}

void ItemPrefabController::Lift(bool up) {
  lifted_ = up;
  const float s = up ? restScale_ * kLift : restScale_;
  transform().localScale = {s, s, 1};
  if (shadowImage) shadowImage->gameObject()->SetActive(up);
}

kz::Vector2 ItemPrefabController::PictureCentre() const {
  if (!itemImage) return {};
  const kz::Rect r = CanvasBounds(itemImage->gameObject());
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void ItemPrefabController::SetPictureOffset(kz::Vector2 offset) {
  if (itemImage) itemImage->transform().localPosition = pictureRest_ + kz::Vector3{offset.x, offset.y, 0};
  if (shadowImage) shadowImage->transform().localPosition = shadowRest_ + kz::Vector3{offset.x, offset.y, 0};
}

void ItemPrefabController::UpateView() {
  if (glideLeft_ <= 0) return;
  glideLeft_ = std::max(0.f, glideLeft_ - kz::Time::deltaTime());
  const float t = glideLeft_ / kGlideSeconds;
  SetPictureOffset(glideFrom_ * (t * t));
  // The window sleeps while nothing moves; the glide does.
  if (glideLeft_ > 0) kz::Engine::RequestFrame();
}

void ItemPrefabController::OnDisable() {
  if (!lifted_) return;
  // Hidden while lifted: a place took the item, and it sinks in from where it was let go.
  if (auto* feedback = DragFeedback::Current(); feedback && itemImage) {
    const kz::Rect r = CanvasBounds(itemImage->gameObject());
    kz::GameObject* place = feedback->litPlace();
    if (place) feedback->Sink(itemImage->sprite, PictureCentre(), {r.width, r.height}, place);
    else feedback->LightPlace(nullptr);
  }
  Lift(false);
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
  if (isDrag) {
    parentTransform = gameObject()->parent();
    parentRectTransform = gameObject()->parent();
    // Let the finger's hits fall through to the zone under the item.
    SetBlocksRaycasts(false);
    glideLeft_ = 0;
    SetPictureOffset({});
    Lift(true);
  }
}

void ItemPrefabController::OnDrag(kz::PointerEventData& eventData) {
  if (!isDrag || !parentRectTransform) return;
  kz::Vector2 local;
  if (kz::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTransform->transform(), eventData.position,
                                                                   kz::Camera::main(), local))
    transform().localPosition = {local.x, local.y, 0};
  if (auto* feedback = DragFeedback::Current()) {
    kz::GameObject* place = DropPlaceFor(eventData.pointerCurrentRaycast);
    feedback->LightPlace(WouldTakeItem(place, itemId) ? place : nullptr);
  }
}

void ItemPrefabController::OnEndDrag(kz::PointerEventData&) {
  if (auto* feedback = DragFeedback::Current()) feedback->LightPlace(nullptr);
  const kz::Vector2 before = PictureCentre();
  const bool wasLifted = lifted_;
  Lift(false);
  if (parentTransform) transform().SetParent(parentTransform.get());
  if (isDrag) transform().localPosition = {initLocalPosition.x, initLocalPosition.y, transform().localPosition.z};
  // An item a trap zone has taken lies there for good: it lets the finger through from now on,
  // so it can never start another drag and be dropped on a zone or a second trap zone.
  SetBlocksRaycasts(isDrag);
  // The item is where it belongs now; its picture glides there from where it was let go.
  if (wasLifted && itemImage) {
    SetPictureOffset({});
    const kz::Vector2 after = PictureCentre();
    const kz::Affine toLocal = transform().localToWorld().Inverse();
    const kz::Vector2 a = toLocal.Apply(before), b = toLocal.Apply(after);
    glideFrom_ = a - b;
    glideLeft_ = kGlideSeconds;
    SetPictureOffset(glideFrom_);
    kz::Engine::RequestFrame();
  }
}

KZ_REGISTER(ItemPrefabController, BaseSceneBehaviour, t) {
  t.Field("itemImage", &ItemPrefabController::itemImage);
  t.Field("shadowImage", &ItemPrefabController::shadowImage);
  t.Field("itemId", &ItemPrefabController::itemId);
  t.Field("isDrag", &ItemPrefabController::isDrag);
  t.Field("parentTransform", &ItemPrefabController::parentTransform);
  t.Field("parentRectTransform", &ItemPrefabController::parentRectTransform);
  t.Field("initLocalPosition", &ItemPrefabController::initLocalPosition);
  t.Op("initialize", &ItemPrefabController::initialize);
  t.Op("AddItemGetEvent", &ItemPrefabController::AddItemGetEvent);
}
