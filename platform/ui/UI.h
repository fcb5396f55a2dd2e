#pragma once
// Interface components: Canvas, Camera, Image, RawImage, Text, Button, CanvasGroup, EventTrigger.
// Only objects under a Canvas are drawn and hit. Root canvases (and nested ones with
// overrideSorting) are layers, drawn in sortingOrder; inside a layer, hierarchy order.
// Canvas coordinates: the layout (640 x 1136 by default), origin at its centre, y up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"

namespace kz {

namespace Layout {
float width();   // 640
float height();  // 1136
void SetSize(float w, float h);
}  // namespace Layout

class Camera : public Component {
 public:
  Rect rect{0, 0, 1, 1};  // normalised viewport on the screen
  Color backgroundColor{0, 0, 0, 1};
  static Camera* main();
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Multiplied into the colour when drawn (a pressed button darkens its picture).
  float tintMultiplier = 1;
};

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  void SetNativeSize();
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  void SetNativeSize();
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;         // wrap at the rectangle's width
  float lineSpacing = 1.0f;
  bool bold = false;
  Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
  float outlineWidth = 0;
  // Kept clear inside the rectangle on each side (x: left and right, y: top and bottom):
  // lines wrap, align and fit within what is left.
  Vector2 padding{0, 0};
  // Above 0: when the text does not fit the padded rectangle at fontSize, it is drawn at the
  // largest size down to this one that fits.
  int minFontSize = 0;
  // Above 0: every line takes this many layout units, its glyphs centred in them (for text
  // on ruled lines); 0: the font's own line distance times lineSpacing.
  float lineHeight = 0;
};

// A call configured in a content file: an operation by name on a component of an object.
struct PersistentCall {
  Ptr<GameObject> target;
  std::string type;  // component type on the target
  std::string op;
  OpArg arg;
  void Invoke() const;
};

template <>
struct FieldCodec<PersistentCall> {
  static constexpr const char* kName = "call";
  static void Read(PersistentCall& out, const json& j, LoadContext& ctx);
  static json Write(const PersistentCall& c);
};

// The click event of a button: calls from the file, then listeners added at run time.
class UnityEvent {
 public:
  std::vector<PersistentCall> persistent;
  void AddListener(std::function<void()> listener) { listeners_.push_back({std::move(listener), {}, false}); }
  // A listener that belongs to `owner`: skipped, and dropped, once the owner is destroyed.
  //   button->onClick.AddListener(this, &Dialog::OnClickOk);
  //   button->onClick.AddListener(this, [id](Dialog& self) { self.Pick(id); });
  template <class T, class F>
  void AddListener(T* owner, F&& op) {
    listeners_.push_back({Bind(owner, std::forward<F>(op)), owner ? owner->life() : nullptr, true});
  }
  // Removes the run-time listeners (calls configured in the file stay, as in the engines we follow).
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke();
  // The run-time listeners that can still be called.
  size_t listenerCount() const;

 private:
  struct Listener {
    std::function<void()> call;
    std::weak_ptr<LifeToken> owner;
    bool owned;
    bool alive() const { return !owned || !owner.expired(); }
  };
  std::vector<Listener> listeners_;
};

class Button;
class EventTrigger;

struct PointerEventData;

}  // namespace kz

#include "platform/ui/PointerEvents.h"

namespace kz {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  Ptr<Graphic> targetGraphic;  // darkened while pressed; defaults to the Image on this object
  UnityEvent onClick;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  // Presses it as a finger would, without pointer input.
  void Click();
  // Whether a click would call onClick now (interactable, active, no canvas group forbids it).
  bool IsInteractable() const;

 private:
  Graphic* Target() const;
};

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
                              UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag,
                              Submit, Cancel };

struct EventTriggerEntry {
  EventTriggerType eventID = EventTriggerType::PointerClick;
  std::vector<PersistentCall> calls;
  std::vector<std::function<void(PointerEventData&)>> listeners;
  // A listener that does nothing once `owner` is destroyed; `op` takes the owner and the event.
  template <class T, class F>
  void AddListener(T* owner, F&& op) {
    listeners.push_back(Bind(owner, std::forward<F>(op)));
  }
};

template <>
struct FieldCodec<EventTriggerEntry> {
  static constexpr const char* kName = "trigger";
  static void Read(EventTriggerEntry& out, const json& j, LoadContext& ctx);
  static json Write(const EventTriggerEntry& e);
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  std::vector<EventTriggerEntry> triggers;
  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
  bool Handles(EventTriggerType t) const;

 private:
  void Fire(EventTriggerType t, PointerEventData& e);
};

// ---- drawing and hit order ------------------------------------------------------------------

struct DrawItem {
  Graphic* graphic = nullptr;
  Affine toCanvas;  // the graphic's local -> canvas
  Rect local;       // its rectangle in local space
  float alpha = 1;  // canvas groups multiplied in
  bool hittable = false;  // under no non-blocking canvas group
};

// Every visible graphic in drawing order (last is topmost).
std::vector<DrawItem> CollectDrawList();

// Screen pixels (origin top-left, as windows report them) <-> canvas, through Camera::main's viewport.
Vector2 ScreenToCanvas(Vector2 screen);
Vector2 CanvasToScreen(Vector2 canvas);
// The viewport in screen pixels (x, y from the top-left).
Rect ViewportPixels();
// Layout points: origin top-left of the 640 x 1136 layout, y down.
Vector2 LayoutToCanvas(Vector2 layout);
Vector2 CanvasToLayout(Vector2 canvas);

namespace RectTransformUtility {
// Screen point -> the rectangle's local point. False when the transform cannot be inverted.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
}  // namespace RectTransformUtility

}  // namespace kz
