#pragma once
// Pointer events as the engines we follow deliver them. The topmost hittable graphic under the
// pointer is the hit; handlers are found by walking up from it. A drag starts past a small
// threshold; on release the drop goes to the handler under the pointer BEFORE the dragged
// object hears end-drag. A click needs release over the pressed handler and no drag.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace kz {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin top-left
  Vector2 delta;
  Vector2 pressPosition;
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerCurrentRaycast = nullptr;  // the graphic's object under the pointer
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };

namespace EventSystem {
// Pointer input from a front end, in screen pixels (origin top-left). Queued and handled in the
// next frame's input phase, in order.
void PointerDown(Vector2 screen);
void PointerMove(Vector2 screen);
void PointerUp(Vector2 screen);
// A press and release at one point, handled together as one tap (a key standing in for a
// finger, Keyboard.h). Ends a carry first, putting the carried object back (end-drag, no drop).
void Tap(Vector2 screen);
// Makes sure the engine's input phase runs ProcessInput (every call that queues input does).
void Attach();
// Handles queued keys, then queued input, now (the main loop calls it in the input phase).
void ProcessInput();
// Carrying is a drag without a held button: tap an item, then tap where it goes. BeginCarry
// sends `dragged` begin-drag at once; from then on every pointer move is a drag step, and the
// next press ends the carry: it moves the object there (a drag step), and its release delivers
// the drop to the handler under the pointer BEFORE the object hears end-drag, as a drag's
// release does. That press is no click: nothing under it is pressed or clicked. Call it from
// the object's own click handler.
void BeginCarry(GameObject* dragged);
// The object being carried, or null.
GameObject* Carried();
// The object of the topmost hittable graphic at a screen point, or null.
GameObject* RaycastTop(Vector2 screen);
// The object whose click handler a press on `hit` reaches (walking up from it), or null.
GameObject* ClickHandlerFor(GameObject* hit);
// Pixels the pointer must move before a drag starts.
constexpr float kDragThreshold = 10.f;
// Drops queued input and pointer state (engine reset).
void Reset();
// Observers (the runner's trace): called with the hit of each press and the drop zone of each drop.
void SetObserver(std::function<void(const char* what, GameObject* object)> observer);
}  // namespace EventSystem

}  // namespace kz
