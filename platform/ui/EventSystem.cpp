/*
 * Turns queued pointer input into handler calls on scene objects. The public pointer functions
 * only append to a queue, which ProcessInput drains in the frame's input phase after the keys.
 * Each event is resolved by RaycastTop to the topmost graphic, and the search for a handler climbs
 * from there through the parents. The shared State carries a gesture from press to release, while
 * a carry, a drag that goes on without a held button, has its own event data and takes over
 * presses and moves while it lasts.
 */
#include <deque>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UI.h"

namespace kz::EventSystem {
namespace {

enum class Kind { Down, Move, Up, Tap };
struct Input {
  Kind kind;
  Vector2 pos;
};

// What must outlast one event. Objects are held as Ptr because handlers may destroy them between a
// press and its release.
struct State {
  std::deque<Input> queue;
  PointerEventData data;
  bool pressed = false;
  Ptr<GameObject> press, drag, enter, rawPress;
  std::function<void(const char*, GameObject*)> observer;
  int systemId = 0;
  // The carry (BeginCarry): its object, its own event data, and whether its ending press is down.
  Ptr<GameObject> carry;
  // Kept apart from data because the press that began the carry may still be open and has its own
  // release to come.
  PointerEventData carryData;
  bool carryPressed = false;
};
State& S() {
  static State s;
  return s;
}

// Returns the first enabled match, which is enough to choose an object; Execute then calls all of
// them.
template <class H>
H* HandlerOn(GameObject* g) {
  for (auto& c : g->components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) return h;
  }
  return nullptr;
}

// Walks up from `g` to the first object with a handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* g) {
  for (; g; g = g->parent())
    if (g->activeInHierarchy() && HandlerOn<H>(g)) return g;
  return nullptr;
}

// Calls every handler of kind H on `target`'s object. Returns whether there was one.
template <class H, class F>
bool Execute(GameObject* target, F call) {
  if (!target || !target->activeInHierarchy()) return false;
  // A handler may change the component list or destroy its object, so the walk uses its own list
  // and tests each entry again before calling it.
  std::vector<Ptr<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  bool any = false;
  for (auto& c : comps) {
    if (!c || c->destroyPending() || !c->enabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) {
      any = true;
      call(h);
    }
  }
  return any;
}

// Returns the object that was found, or null when nothing up the chain handles H. The event stops
// at the nearest such object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* from, F call) {
  GameObject* target = GetEventHandler<H>(from);
  if (target) Execute<H>(target, call);
  return target;
}

void UpdateEnter(GameObject* hit) {
  auto& s = S();
  GameObject* now = hit;
  GameObject* before = s.enter.get();
  if (now == before) return;
  // Exit the objects no longer under the pointer, enter the new ones (common ancestors stay).
  std::vector<GameObject*> oldChain, newChain;
  for (GameObject* g = before; g; g = g->parent()) oldChain.push_back(g);
  for (GameObject* g = now; g; g = g->parent()) newChain.push_back(g);
  auto inChain = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // Moving from panel/A to panel/B exits A and enters B, while panel hears nothing. Exits run from
  // the innermost object outward, enters from the outermost inward, hence the reverse walk below.
  std::vector<Ptr<GameObject>> exits, enters;
  for (auto* g : oldChain)
    if (!inChain(newChain, g)) exits.emplace_back(g);
  for (auto* g : newChain)
    if (!inChain(oldChain, g)) enters.emplace_back(g);
  for (auto& g : exits)
    if (g) Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler* h) { h->OnPointerExit(s.data); });
  s.enter = now;
  s.data.pointerEnter = now;
  for (auto it = enters.rbegin(); it != enters.rend(); ++it)
    if (*it) Execute<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler* h) { h->OnPointerEnter(s.data); });
}

// Also clears a carry whose object was destroyed or deactivated; that object gets no end-drag
// call.
bool CarryAlive() {
  auto& s = S();
  if (s.carry && s.carry->activeInHierarchy()) return true;
  s.carry.reset();
  s.carryPressed = false;
  return false;
}

void CarryStep(Vector2 pos) {
  auto& s = S();
  s.carryData.delta = pos - s.carryData.position;
  s.carryData.position = pos;
  s.carryData.pointerCurrentRaycast = RaycastTop(pos);
  Execute<IDragHandler>(s.carry.get(), [&](IDragHandler* h) { h->OnDrag(s.carryData); });
}

// The end of a carry, as the release of a drag: the drop (when `drop`) to the handler under
// the pointer, then end-drag to the carried object.
void EndCarry(Vector2 pos, bool drop) {
  auto& s = S();
  // The carry is cleared before any handler runs, so Carried() is already null inside OnDrop and
  // OnEndDrag.
  Ptr<GameObject> carried = s.carry;
  s.carry.reset();
  s.carryPressed = false;
  if (!carried) return;
  s.carryData.delta = pos - s.carryData.position;
  s.carryData.position = pos;
  GameObject* hit = RaycastTop(pos);
  s.carryData.pointerCurrentRaycast = hit;
  s.carryData.pointerDrag = carried.get();
  GameObject* zone = nullptr;
  if (drop) zone = ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(s.carryData); });
  if (s.observer) s.observer("drop", zone);
  // Tested again because the drop handler may have destroyed the object.
  if (carried) Execute<IEndDragHandler>(carried.get(), [&](IEndDragHandler* h) { h->OnEndDrag(s.carryData); });
  s.carryData.dragging = false;
}

void HandleDown(Vector2 pos) {
  auto& s = S();
  if (CarryAlive()) {
    // A press during a carry does not reach the objects below as a pointer-down; it arms the
    // release that ends the carry.
    s.carryPressed = true;
    UpdateEnter(RaycastTop(pos));
    if (s.observer) s.observer("tap", RaycastTop(pos));
    CarryStep(pos);
    return;
  }
  GameObject* hit = RaycastTop(pos);
  s.data = PointerEventData{};
  s.data.position = pos;
  s.data.pressPosition = pos;
  s.data.pointerCurrentRaycast = hit;
  s.data.eligibleForClick = true;
  s.pressed = true;
  UpdateEnter(hit);
  if (s.observer) s.observer("tap", hit);
  // When nothing takes the pointer-down, the nearest click handler counts as pressed. HandleUp
  // compares this object with the click handler under the release.
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(s.data); });
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
  s.press = press;
  s.rawPress = hit;
  s.data.pointerPress = press;
  s.data.rawPointerPress = hit;
  // Chosen at the press, so a drag that begins after the pointer has left the object still belongs
  // to it.
  s.drag = GetEventHandler<IDragHandler>(hit);
  s.data.pointerDrag = s.drag.get();
}

// Handlers read the event data's objects; one destroyed since the press must read as none.
void RefreshObjects() {
  auto& s = S();
  s.data.pointerPress = s.press.get();
  s.data.pointerDrag = s.drag.get();
  s.data.rawPointerPress = s.rawPress.get();
  s.data.pointerEnter = s.enter.get();
}

void HandleMove(Vector2 pos) {
  auto& s = S();
  if (CarryAlive()) {
    UpdateEnter(RaycastTop(pos));
    CarryStep(pos);
    return;
  }
  RefreshObjects();
  // Taken before position is overwritten, or the delta would be zero.
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  GameObject* hit = RaycastTop(pos);
  s.data.pointerCurrentRaycast = hit;
  UpdateEnter(hit);
  if (!s.pressed || !s.drag) return;
  // Measured straight from the press point: from (100, 100) to (103, 104) is 5, whatever path was
  // taken.
  if (!s.data.dragging && (pos - s.data.pressPosition).Length() >= kDragThreshold) {
    Execute<IBeginDragHandler>(s.drag.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(s.data); });
    // Set after the begin call, so OnBeginDrag still sees it false. The same move then goes on to
    // deliver the first OnDrag.
    s.data.dragging = true;
    // A drag is not a click: the press is released without one.
    if (s.press && s.press.get() != s.drag.get())
      Execute<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(s.data); });
    s.data.eligibleForClick = false;
    s.press.reset();
    s.data.pointerPress = nullptr;
  }
  if (s.data.dragging && s.drag)
    Execute<IDragHandler>(s.drag.get(), [&](IDragHandler* h) { h->OnDrag(s.data); });
}

void HandleUp(Vector2 pos) {
  auto& s = S();
  if (s.carryPressed) {
    EndCarry(pos, true);
    UpdateEnter(RaycastTop(pos));
    return;
  }
  // A release without an open press does nothing.
  if (!s.pressed) return;
  RefreshObjects();
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  GameObject* hit = RaycastTop(pos);
  s.data.pointerCurrentRaycast = hit;
  if (s.press) Execute<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(s.data); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
  // The click needs the same object at both ends. If a child took the pointer-down and only its
  // parent handles clicks, press is the child and no click follows. Leaving and returning still
  // clicks, provided no drag has begun.
  if (s.press && s.press.get() == clickHandler && s.data.eligibleForClick)
    Execute<IPointerClickHandler>(s.press.get(), [&](IPointerClickHandler* h) { h->OnPointerClick(s.data); });
  if (s.data.dragging) {
    GameObject* zone = ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(s.data); });
    if (s.observer) s.observer("drop", zone);
    // Comes after the drop, so the dragged object learns of its end once the drop zone has acted.
    if (s.drag) Execute<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(s.data); });
  }
  s.pressed = false;
  s.data.dragging = false;
  s.press.reset();
  s.drag.reset();
  s.rawPress.reset();
  UpdateEnter(hit);
}

void EnsureSystem() {
  auto& s = S();
  if (s.systemId) return;
  s.systemId = Engine::AddSystem(FramePhase::Input, [] { ProcessInput(); });
  Engine::AddResetHook([] { Reset(); });
}
}  // namespace

// Registers input handling before any pointer call, which lets ProcessInput handle keys from the
// start.
void Attach() { EnsureSystem(); }

void PointerDown(Vector2 screen) {
  EnsureSystem();
  S().queue.push_back({Kind::Down, screen});
}
void PointerMove(Vector2 screen) {
  EnsureSystem();
  S().queue.push_back({Kind::Move, screen});
}
void PointerUp(Vector2 screen) {
  EnsureSystem();
  S().queue.push_back({Kind::Up, screen});
}
void Tap(Vector2 screen) {
  EnsureSystem();
  S().queue.push_back({Kind::Tap, screen});
}

void BeginCarry(GameObject* dragged) {
  EnsureSystem();
  auto& s = S();
  if (!dragged || !dragged->activeInHierarchy()) return;
  // Another object's carry ends first, without a drop. Restarting with the same object sends no
  // end-drag.
  if (s.carry && s.carry.get() != dragged) EndCarry(s.carryData.position, false);
  s.carry = dragged;
  // The release of the press that started the carry takes the normal path in HandleUp; ending the
  // carry by pointer needs a new press and its release.
  s.carryPressed = false;
  s.carryData = PointerEventData{};
  s.carryData.position = s.data.position;
  s.carryData.pressPosition = s.data.position;
  s.carryData.pointerDrag = dragged;
  s.carryData.dragging = true;
  Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler* h) { h->OnBeginDrag(s.carryData); });
}

GameObject* Carried() { return CarryAlive() ? S().carry.get() : nullptr; }

void ProcessInput() {
  auto& s = S();
  Keyboard::ProcessKeys();
  while (!s.queue.empty()) {
    // Copied and removed before handling, because a handler may queue more input, which this same
    // loop then processes, or clear the queue through Reset.
    Input in = s.queue.front();
    s.queue.pop_front();
    switch (in.kind) {
      case Kind::Down: HandleDown(in.pos); break;
      case Kind::Move: HandleMove(in.pos); break;
      case Kind::Up: HandleUp(in.pos); break;
      case Kind::Tap:
        // A key's tap: a carry ends without a drop, a finger half-way through a gesture is let go.
        if (CarryAlive()) EndCarry(in.pos, false);
        // This is a full release at the last known position, so it can still click or drop there
        // before the tap begins.
        if (s.pressed) HandleUp(s.data.position);
        HandleDown(in.pos);
        HandleUp(in.pos);
        break;
    }
  }
}

GameObject* RaycastTop(Vector2 screen) {
  Vector2 canvas = ScreenToCanvas(screen);
  Rect vp = ViewportPixels();
  if (!vp.Contains(screen)) return nullptr;
  auto list = CollectDrawList();
  // Later entries are drawn over earlier ones, so the backward walk meets the topmost first.
  // Graphics that are not hittable or not raycast targets let the pointer through.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->hittable || !it->graphic->raycastTarget) continue;
    // The point is taken into the graphic's own space, so its untransformed rectangle is tested
    // even when it is turned or scaled.
    Vector2 local = it->toCanvas.Inverse().Apply(canvas);
    if (it->local.Contains(local)) return it->graphic->gameObject();
  }
  return nullptr;
}

GameObject* ClickHandlerFor(GameObject* hit) { return GetEventHandler<IPointerClickHandler>(hit); }

// Drops all gesture state silently: no exit, pointer-up or end-drag call is made. The observer and
// the registered system stay.
void Reset() {
  auto& s = S();
  s.queue.clear();
  s.data = PointerEventData{};
  s.pressed = false;
  s.press.reset();
  s.drag.reset();
  s.enter.reset();
  s.rawPress.reset();
  s.carry.reset();
  s.carryData = PointerEventData{};
  s.carryPressed = false;
  Keyboard::Reset();
}

// Called with "tap" at a press and "drop" at the end of a drag or carry; the object is null when
// nothing was hit or no drop handler was found.
void SetObserver(std::function<void(const char*, GameObject*)> observer) { S().observer = std::move(observer); }

}  // namespace kz::EventSystem
