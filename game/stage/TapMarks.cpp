/*
 * Rebuilds the set of rings from scratch on each late update: the wanted state comes from the
 * Space key or a countdown, Find walks the stage's object tree and asks the event system what a
 * tap at each centre would reach, and ShowMarks lays pooled images over the results. No mark is
 * kept from one frame to the next, so a ring goes as soon as its object stops qualifying. Only the
 * image pool, the countdown and the pulse phase carry over.
 */
#include "game/stage/TapMarks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/DragFeedback.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UI.h"

namespace {

bool BlockerOn() {
  return NoTouchColliderManager::IsInstanceReady() && NoTouchColliderManager::Instance()->IsShown();
}

// A button or click trigger on `g` that would call something.
bool CallsSomething(kz::GameObject* g) {
  // A button that fails this test does not settle the matter; a trigger on the same object can
  // still count.
  if (auto* button = g->GetComponent<kz::Button>())
    if (button->IsInteractable() && (!button->onClick.persistent.empty() || button->onClick.listenerCount() > 0))
      return true;
  if (auto* trigger = g->GetComponent<kz::EventTrigger>(); trigger && trigger->isActiveAndEnabled())
    for (auto& entry : trigger->triggers)
      if ((entry.eventID == kz::EventTriggerType::PointerClick || entry.eventID == kz::EventTriggerType::PointerDown) &&
          (!entry.calls.empty() || !entry.listeners.empty()))
        return true;
  return false;
}

}  // namespace

std::vector<TapMarks::Mark> TapMarks::Find(const StageSceneController& stage) {
  std::vector<Mark> marks;
  if (BlockerOn() || !stage.stageRoot || !stage.stageRoot->activeInHierarchy()) return marks;
  std::vector<int> held;
  // Items hidden in the bar are left out, so a place that would take only a hidden one gets no
  // ring.
  for (auto& [id, item] : stage.ItemsInBarOrder())
    if (item && item->activeInHierarchy()) held.push_back(id);
  const kz::Rect screen = kz::ViewportPixels();
  std::function<void(kz::GameObject*)> visit = [&](kz::GameObject* g) {
    if (!g->activeInHierarchy()) return;
    const kz::Vector2 centre = kz::Finger::CentreOnScreen(g);
    // An off-screen centre rules out only this object; its children are still visited, since they
    // may lie on screen.
    if (screen.Contains(centre)) {
      kz::GameObject* hit = kz::EventSystem::RaycastTop(centre);
      if (CallsSomething(g) && kz::EventSystem::ClickHandlerFor(hit) == g) {
        // The tap test comes first, so an object that passes both gets one mark, as tappable.
        marks.push_back({g, false});
      } else if (DropPlaceFor(hit) == g &&
                 std::any_of(held.begin(), held.end(), [&](int id) { return WouldTakeItem(g, id); })) {
        marks.push_back({g, true});
      }
    }
    for (auto& child : g->children()) visit(child.get());
  };
  visit(stage.stageRoot.get());
  return marks;
}

void TapMarks::Init() {
  BaseSceneBehaviour::Init();
  if (!stageSceneController)
    if (kz::GameObject* g = kz::Find(StageSceneController::kObjectName))
      stageSceneController = g->GetComponent<StageSceneController>();
}

// Sets the countdown rather than adding to it, so repeated presses restart the time.
void TapMarks::OnClickShowTappables() { timer_ = showSeconds; }

void TapMarks::LateUpdate() {
  // Unscaled time keeps the countdown running while game time is slowed or stopped.
  timer_ = std::max(0.f, timer_ - kz::Time::unscaledDeltaTime());
  const bool wanted = kz::Keyboard::IsHeld(kz::Key::Space) || timer_ > 0;
  std::vector<Mark> marks;
  if (wanted && stageSceneController) marks = Find(*stageSceneController);
  // Also called with an empty list, which is what hides the rings of the frame before.
  ShowMarks(marks);
  // The window sleeps while nothing moves: the marks pulse and follow a moving room while they
  // are wanted, and the menu's moment must run out on time.
  if (wanted) kz::Engine::RequestFrame();
}

void TapMarks::ShowMarks(const std::vector<Mark>& marks) {
  pulse_ = marks.empty() ? 0 : pulse_ + kz::Time::unscaledDeltaTime();
  // Swings between 0.6 and 1.0, about once a second (2π / 6 ≈ 1.05 s).
  const float glow = 0.8f + 0.2f * std::sin(pulse_ * 6.f);
  size_t n = 0;
  for (const Mark& mark : marks) {
    if (n == pool_.size()) {
      kz::GameObject* g = kz::GameObject::Create("Mark", gameObject());
      auto* image = g->AddComponent<kz::Image>();
      // A ring that took raycasts could be the top hit at its object's centre, failing the next
      // Find and swallowing the tap.
      image->raycastTarget = false;
      pool_.emplace_back(image);
    }
    kz::Image* image = pool_[n].get();
    if (!image) continue;
    image->sprite = mark.drop ? dropSprite : tapSprite;
    image->color.a = glow;
    CoverRect(image->gameObject(), gameObject(), CanvasBounds(mark.object), margin);
    if (!image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
    ++n;
  }
  marksCount = int(n);
  // With five rings last frame and two now, slots 2 to 4 are switched off and kept for reuse.
  for (size_t i = n; i < pool_.size(); ++i)
    if (pool_[i] && pool_[i]->gameObject()->activeSelf()) pool_[i]->gameObject()->SetActive(false);
  // Logs only the change between none and some, not each change of the count.
  if (marksShown != (n > 0)) {
    marksShown = n > 0;
    kz::Debug::Log(marksShown ? "TapMarks: " + std::to_string(n) + " marked" : std::string("TapMarks: hidden"));
  }
}

KZ_REGISTER(TapMarks, BaseSceneBehaviour, t) {
  t.Field("stageSceneController", &TapMarks::stageSceneController);
  t.Field("tapSprite", &TapMarks::tapSprite);
  t.Field("dropSprite", &TapMarks::dropSprite);
  t.Field("margin", &TapMarks::margin);
  t.Field("showSeconds", &TapMarks::showSeconds);
  t.Op("OnClickShowTappables", &TapMarks::OnClickShowTappables);
  t.Field("marksShown", &TapMarks::marksShown);
  t.Field("marksCount", &TapMarks::marksCount);
}
