/*
 * Finds the drop place under a dragged item, tests whether it would take the item, and draws the
 * glow and the sinking picture. ItemPrefabController::OnDrag feeds DropPlaceFor into WouldTakeItem
 * and passes the outcome to LightPlace. If the item is hidden while lifted, its OnDisable reads
 * litPlace() and hands that place to Sink; the read must come first, because Sink clears it.
 * LateUpdate then runs the sink's remaining time down to zero.
 */
#include "game/stage/DragFeedback.h"

#include <algorithm>

#include "game/stage/DropController.h"
#include "game/stage/StageItemDropController.h"
#include "game/stage/TrapZoneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

kz::GameObject* DropPlaceFor(kz::GameObject* hit) {
  for (kz::GameObject* g = hit; g; g = g->parent()) {
    // An inactive object or a switched-off handler does not end the climb; an ancestor may still
    // answer.
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (!c->destroyPending() && c->enabled() && dynamic_cast<kz::IDropHandler*>(c.get())) return g;
  }
  return nullptr;
}

bool WouldTakeItem(kz::GameObject* place, int itemId) {
  if (!place || !place->activeInHierarchy()) return false;
  // The first enabled zone decides alone, while a disabled one falls through to the next kind.
  // Index 0 is a valid action, hence >= 0.
  if (auto* zone = place->GetComponent<DropController>(); zone && zone->isActiveAndEnabled())
    return zone->ActionIndexOf(itemId) >= 0;
  if (auto* zone = place->GetComponent<StageItemDropController>(); zone && zone->isActiveAndEnabled())
    return zone->Accepts(itemId);
  if (auto* trap = place->GetComponent<TrapZoneController>(); trap && trap->isActiveAndEnabled())
    return place->transform().Find("item") == nullptr;
  return false;
}

kz::Rect CanvasBounds(kz::GameObject* g) {
  const kz::Rect r = g->transform().rect();
  const kz::Affine m = g->transform().localToWorld();
  const kz::Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                                  m.Apply({r.x + r.width, r.y + r.height})};
  // Starting from a corner, not zero, keeps the origin out of the bounds. A 100 by 50 rectangle
  // turned a quarter gives 50 by 100.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void CoverRect(kz::GameObject* overlay, kz::GameObject* layer, kz::Rect canvasRect, float margin) {
  const kz::Affine toLayer = layer->transform().localToWorld().Inverse();
  // The margin is added in canvas units, before the layer's scale applies. With x 100, width 200,
  // margin 14 and an unscaled layer at the origin, a.x is 86 and b.x 314: centre 200, width 228.
  const kz::Vector2 a = toLayer.Apply({canvasRect.x - margin, canvasRect.y - margin});
  const kz::Vector2 b = toLayer.Apply({canvasRect.x + canvasRect.width + margin, canvasRect.y + canvasRect.height + margin});
  kz::RectTransform& t = overlay->transform();
  t.localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  t.sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

DragFeedback* DragFeedback::Current() { return kz::FindObjectOfType<DragFeedback>(); }

void DragFeedback::Awake() {
  for (kz::Image* image : {placeGlow.get(), sinking.get()}) {
    if (!image) continue;
    // The glow lies over the place, so as a raycast target it could catch the hit that
    // DropPlaceFor starts from.
    image->raycastTarget = false;
    image->gameObject()->SetActive(false);
  }
}

void DragFeedback::LightPlace(kz::GameObject* place) {
  // Kept even without a glow image, since litPlace() also decides whether a taken item sinks.
  lit_ = place;
  if (!placeGlow) return;
  kz::GameObject* glow = placeGlow->gameObject();
  if (!place) {
    if (glow->activeSelf()) glow->SetActive(false);
    return;
  }
  CoverRect(glow, gameObject(), CanvasBounds(place), glowMargin);
  if (!glow->activeSelf()) glow->SetActive(true);
}

void DragFeedback::Sink(const std::shared_ptr<kz::Sprite>& picture, kz::Vector2 fromCanvas, kz::Vector2 size,
                        kz::GameObject* place) {
  LightPlace(nullptr);
  if (!sinking || !picture || !place) return;
  const kz::Rect to = CanvasBounds(place);
  const kz::Affine toLayer = transform().localToWorld().Inverse();
  sinkFrom_ = toLayer.Apply(fromCanvas);
  sinkTo_ = toLayer.Apply({to.x + to.width / 2, to.y + to.height / 2});
  sinkSize_ = size;
  sinkLeft_ = kSinkSeconds;
  sinking->sprite = picture;
  sinking->transform().localPosition = {sinkFrom_.x, sinkFrom_.y, 0};
  sinking->transform().sizeDelta = size;
  sinking->color.a = 1;
  sinking->gameObject()->SetActive(true);
  kz::Engine::RequestFrame();
}

void DragFeedback::LateUpdate() {
  // A lit place that went away (taken, hidden) goes dark with it.
  if (lit_ && !lit_->activeInHierarchy()) LightPlace(nullptr);
  if (sinkLeft_ <= 0 || !sinking) return;
  sinkLeft_ = std::max(0.f, sinkLeft_ - kz::Time::deltaTime());
  const float t = 1 - sinkLeft_ / kSinkSeconds;
  // Fast at first, slowing towards the end. With 0.15 s left, t is 0.5 and ease 0.75: the picture
  // is three quarters of the way, at 55% size and half opacity.
  const float ease = t * (2 - t);
  const kz::Vector2 p = sinkFrom_ + (sinkTo_ - sinkFrom_) * ease;
  sinking->transform().localPosition = {p.x, p.y, 0};
  sinking->transform().sizeDelta = sinkSize_ * (1 - 0.6f * ease);
  sinking->color.a = 1 - t;
  if (sinkLeft_ <= 0) sinking->gameObject()->SetActive(false);
  else kz::Engine::RequestFrame();  // the window sleeps while nothing moves; this does
}

KZ_REGISTER(DragFeedback, kz::Component, t) {
  t.Field("placeGlow", &DragFeedback::placeGlow);
  t.Field("sinking", &DragFeedback::sinking);
  t.Field("glowMargin", &DragFeedback::glowMargin);
}
