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
// Handles queued input now (the main loop calls it in the input phase).
void ProcessInput();
// The object of the topmost hittable graphic at a screen point, or null.
GameObject* RaycastTop(Vector2 screen);
// Pixels the pointer must move before a drag starts.
constexpr float kDragThreshold = 10.f;
// Drops queued input and pointer state (engine reset).
void Reset();
// Observers (the runner's trace): called with the hit of each press and the drop zone of each drop.
void SetObserver(std::function<void(const char* what, GameObject* object)> observer);
}  // namespace EventSystem

}  // namespace kz
