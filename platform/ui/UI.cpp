/*
 * Registers the UI components, loads and runs the calls that scene data attaches to buttons and
 * triggers, and builds the ordered list of graphics to draw. A call is checked in two steps: type,
 * operation and plain argument while it is read, object references in a fixup run later. The draw
 * list is made by collecting canvases as layers, sorting them, then walking each layer's tree
 * while transform, alpha and hittability pass down. Screen points go through the main camera's
 * viewport into a canvas space centred on zero with y up, then through an inverse matrix into a
 * rectangle's own space. The layout size and the remembered camera are shared by the whole
 * process.
 */
#include "platform/ui/UI.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace kz {

// The numbers run row by row, three to a row: MiddleRight is 1 * 3 + 2 = 5.
KZ_ENUM(TextAnchor, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                     {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
KZ_ENUM(EventTriggerType, {{"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2}, {"PointerUp", 3},
                           {"PointerClick", 4}, {"Drag", 5}, {"Drop", 6}, {"Scroll", 7}, {"UpdateSelected", 8},
                           {"Select", 9}, {"Deselect", 10}, {"Move", 11}, {"InitializePotentialDrag", 12},
                           {"BeginDrag", 13}, {"EndDrag", 14}, {"Submit", 15}, {"Cancel", 16}});

KZ_REGISTER(Camera, Component, t) {
  t.Field("rect", &Camera::rect);
  t.Field("backgroundColor", &Camera::backgroundColor);
}
KZ_REGISTER(Canvas, Component, t) {
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("overrideSorting", &Canvas::overrideSorting);
}
KZ_REGISTER(CanvasGroup, Component, t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("interactable", &CanvasGroup::interactable);
}
KZ_REGISTER(Graphic, Component, t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}
KZ_REGISTER(Image, Graphic, t) {
  t.Field("sprite", &Image::sprite);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Op("SetNativeSize", &Image::SetNativeSize);
}
KZ_REGISTER(RawImage, Graphic, t) { t.Field("texture", &RawImage::texture); }
KZ_REGISTER(Text, Graphic, t) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("wrap", &Text::wrap);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("bold", &Text::bold);
  t.Field("outlineColor", &Text::outlineColor);
  t.Field("outlineWidth", &Text::outlineWidth);
  t.Field("padding", &Text::padding);
  t.Field("minFontSize", &Text::minFontSize);
  t.Field("lineHeight", &Text::lineHeight);
}
KZ_REGISTER(Button, Component, t) {
  t.Field("interactable", &Button::interactable);
  t.Field("targetGraphic", &Button::targetGraphic);
  // "onClick": [calls]
}
KZ_REGISTER(EventTrigger, Component, t) { t.Field("triggers", &EventTrigger::triggers); }

// Button's click list is a field of its event; register it by hand.
namespace {
struct ButtonOnClickField {
  ButtonOnClickField() {
    auto* info = const_cast<TypeInfo*>(Registry::Find("Button"));
    FieldInfo f;
    f.name = "onClick";
    f.typeName = "calls";
    f.read = [](Component* c, const json& j, LoadContext& ctx) {
      FieldCodec<std::vector<PersistentCall>>::Read(static_cast<Button*>(c)->onClick.persistent, j, ctx);
    };
    f.write = [](const Component* c) {
      return FieldCodec<std::vector<PersistentCall>>::Write(static_cast<const Button*>(c)->onClick.persistent);
    };
    info->fields.push_back(std::move(f));
  }
};
// Exists for its constructor's effect. Button must already be registered when it runs, because the
// looked-up TypeInfo is used straight away; objects in one source file are initialised in the
// order written, so keep this below Button's registration.
const ButtonOnClickField kButtonOnClick;
}  // namespace

namespace Layout {
namespace {
float gW = 640, gH = 1136;
}
float width() { return gW; }
float height() { return gH; }
void SetSize(float w, float h) {
  gW = w;
  gH = h;
}
}  // namespace Layout

Camera* Camera::main() {
  // Asked for on every coordinate conversion: remember the last one while it stays usable.
  static Ptr<Camera> cached;
  // A null, inactive or disabled camera leads to a new search. That search can come back empty, so
  // callers must cope with null, as ViewportPixels does.
  if (Camera* c = cached.get(); c && c->isActiveAndEnabled()) return c;
  cached = FindObjectOfType<Camera>();
  return cached.get();
}

void Image::SetNativeSize() {
  if (sprite) transform().sizeDelta = sprite->rectSize();
}
void RawImage::SetNativeSize() {
  if (texture) transform().sizeDelta = texture->rectSize();
}

// ---- calls ------------------------------------------------------------------------------------

void PersistentCall::Invoke() const {
  GameObject* g = target.get();
  if (!g) return;
  // A registered type also matches components derived from it, so a call on Graphic can reach an
  // Image. If the name is not registered, want is null and the first typed component that is not
  // being destroyed takes the call.
  const TypeInfo* want = Registry::Find(type);
  for (auto& c : g->components()) {
    const TypeInfo* ct = c->type();
    if (!ct || (want && !ct->IsA(want)) || c->destroyPending()) continue;
    // One component at most receives the call. Returning at once also keeps the loop off a
    // component list that the operation may have changed.
    Registry::Call(c.get(), op, arg);
    return;
  }
  Debug::LogWarning("Call " + type + "." + op + ": no such component on " + g->name());
}

namespace {
OpArg ReadArg(const json& j, LoadContext& ctx) {
  if (j.is_null()) return std::monostate{};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the general number test, which integers pass too: 3 stays an int, 3.5 becomes
  // a float.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("a call's argument must be a number, bool, string or {\"ref\": ...}");
}
json WriteArg(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* g = std::get_if<GameObject*>(&a)) return *g ? json((*g)->Path()) : json(nullptr);
  return nullptr;
}
}  // namespace

void FieldCodec<PersistentCall>::Read(PersistentCall& out, const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a call is {\"target\": {\"ref\": ..}, \"type\": .., \"op\": .., \"arg\": ..}");
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "type" && k != "op" && k != "arg") ctx.Fail("unknown call key \"" + k + "\"");
  if (!j.contains("type") || !j["type"].is_string() || !j.contains("op") || !j["op"].is_string())
    ctx.Fail("a call needs \"type\" and \"op\"");
  out.type = j["type"].get<std::string>();
  out.op = j["op"].get<std::string>();
  const TypeInfo* type = Registry::Find(out.type);
  if (!type) ctx.Fail("a call names an unknown type \"" + out.type + "\"");
  const OpInfo* op = type->FindOp(out.op);
  if (!op) ctx.Fail("a call names an unknown operation " + out.type + "." + out.op);
  // An object as argument is taken for a reference and is accepted just for operations that take
  // an Object; its value is filled in by the fixup below.
  bool argIsRef = j.contains("arg") && j["arg"].is_object();
  if (!argIsRef) {
    out.arg = j.contains("arg") ? ReadArg(j["arg"], ctx) : OpArg{};
    // The stored argument is the one coerced to the operation's parameter type, so a mismatch
    // fails at load and not at the first click. A missing "arg" goes through the same check as an
    // empty value.
    OpArg fitted;
    if (!Registry::CoerceArg(op->arg, out.arg, fitted))
      ctx.Fail("operation " + out.type + "." + out.op + " takes " + ArgTypeName(op->arg));
    out.arg = fitted;
  } else if (op->arg != ArgType::Object) {
    ctx.Fail("operation " + out.type + "." + out.op + " takes " + ArgTypeName(op->arg));
  }
  if (!j.contains("target")) ctx.Fail("a call needs a \"target\"");
  std::string path = detail::RefPath(j["target"], ctx);
  // The fixup keeps the addresses of this call and of the context. Both must stay where they are
  // until the fixups have run, so the list holding the call must not reallocate in between.
  PersistentCall* slot = &out;
  LoadContext* c = &ctx;
  std::string where = ctx.objectPath;
  json argj = argIsRef ? j["arg"] : json();
  ctx.fixups.push_back([slot, c, path, where, type, argj, j]() {
    // By the time the fixup runs the context may have moved on to another object, so the path
    // noted at reading time is put back first.
    c->objectPath = where;
    GameObject* g = detail::ResolveRef(j["target"], *c, path);
    bool has = false;
    for (auto& comp : g->components())
      if (comp->type() && comp->type()->IsA(type)) has = true;
    if (!has) c->Fail("call target \"" + path + "\" has no " + type->name);
    slot->target = g;
    // argj is null for a plain argument, which leaves the coerced value from the first step in
    // place.
    if (!argj.is_null()) slot->arg = detail::ResolveRef(argj, *c, detail::RefPath(argj, *c));
  });
}

json FieldCodec<PersistentCall>::Write(const PersistentCall& c) {
  return json{{"target", detail::WriteObjectRef(c.target.get())}, {"type", c.type}, {"op", c.op}, {"arg", WriteArg(c.arg)}};
}

void UnityEvent::Invoke() {
  // Dead listeners go first, then the persistent calls run, then the listeners. Each listener is
  // asked again whether it is alive, since an earlier call may have ended it. One added during the
  // run waits for the next Invoke.
  std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
  // Copies: a call may add or remove listeners, or destroy the button.
  auto calls = persistent;
  auto listeners = listeners_;
  for (auto& c : calls) c.Invoke();
  for (auto& l : listeners)
    if (l.alive()) l.call();
}

size_t UnityEvent::listenerCount() const {
  // Dead listeners stay in the list until the next Invoke, so the list's size would count too
  // many.
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                           [](const Listener& l) { return l.alive(); }));
}

// ---- Button -----------------------------------------------------------------------------------

Graphic* Button::Target() const {
  // An assigned graphic wins over the one on the button's own object. The result can be null,
  // which the tint code checks for.
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

// Walks from the object itself up to the root; a single non-interactable group on the way is
// enough to block.
static bool GroupsInteractable(const GameObject* g) {
  for (; g; g = g->parent())
    for (auto* cg : g->GetComponents<CanvasGroup>())
      if (!cg->interactable) return false;
  return true;
}

void Button::OnPointerDown(PointerEventData&) {
  if (interactable && GroupsInteractable(gameObject()))
    if (Graphic* t = Target()) t->tintMultiplier = 0.82f;
}
void Button::OnPointerUp(PointerEventData&) {
  // Restored without asking whether the button is interactable, so one that was disabled while
  // pressed does not stay dark.
  if (Graphic* t = Target()) t->tintMultiplier = 1;
}
void Button::OnPointerClick(PointerEventData&) { Click(); }
bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsInteractable(gameObject());
}
void Button::Click() {
  // Checked here and not just in the pointer handler, so a click made from code obeys the same
  // rule.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

// ---- EventTrigger -----------------------------------------------------------------------------

void FieldCodec<EventTriggerEntry>::Read(EventTriggerEntry& out, const json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("eventID")) ctx.Fail("a trigger is {\"eventID\": .., \"calls\": [..]}");
  for (auto& [k, v] : j.items())
    if (k != "eventID" && k != "calls") ctx.Fail("unknown trigger key \"" + k + "\"");
  FieldCodec<EventTriggerType>::Read(out.eventID, j["eventID"], ctx);
  // "calls" may be left out, which leaves the list as it was. The entry's address matters as well,
  // because each call read here registers a fixup pointing into it.
  if (j.contains("calls")) FieldCodec<std::vector<PersistentCall>>::Read(out.calls, j["calls"], ctx);
}
// Listeners are not written: they are attached in code and have no form in the data.
json FieldCodec<EventTriggerEntry>::Write(const EventTriggerEntry& e) {
  return json{{"eventID", EnumNames<EventTriggerType>::Name(e.eventID)},
              {"calls", FieldCodec<std::vector<PersistentCall>>::Write(e.calls)}};
}

bool EventTrigger::Handles(EventTriggerType t) const {
  for (auto& e : triggers)
    if (e.eventID == t) return true;
  return false;
}

void EventTrigger::Fire(EventTriggerType t, PointerEventData& e) {
  // Works on a copy, so a handler may change the trigger list while it runs. All entries with this
  // event fire in list order, the calls of an entry before its listeners; the listeners share one
  // event data object and see each other's changes.
  auto entries = triggers;
  for (auto& entry : entries)
    if (entry.eventID == t) {
      for (auto& c : entry.calls) c.Invoke();
      for (auto& l : entry.listeners) l(e);
    }
}

// ---- drawing order ----------------------------------------------------------------------------

namespace {
// The draw walk asks every component what it is, every frame: classify each once.
enum UiKind : unsigned { kOther = 0, kCanvas = 1, kGroup = 2, kGraphic = 4 };
unsigned KindOf(Component* c) {
  // A negative value means not classified yet. The bits come from dynamic_cast, which is what
  // makes the plain static_casts in the draw walk valid wherever a bit is set.
  int k = c->cachedKind();
  if (k >= 0) return unsigned(k);
  unsigned kind = (dynamic_cast<Canvas*>(c) ? unsigned(kCanvas) : 0u) |
                  (dynamic_cast<CanvasGroup*>(c) ? unsigned(kGroup) : 0u) |
                  (dynamic_cast<Graphic*>(c) ? unsigned(kGraphic) : 0u);
  c->SetCachedKind(int(kind));
  return kind;
}
// May return a disabled canvas, so callers test enabled() themselves.
Canvas* CanvasOf(GameObject* g) {
  for (auto& c : g->components())
    if ((KindOf(c.get()) & kCanvas) && !c->destroyPending()) return static_cast<Canvas*>(c.get());
  return nullptr;
}
struct Layer {
  int order;
  int sequence;
  GameObject* root;
};

void CollectLayers(GameObject* g, bool underCanvas, std::vector<Layer>& layers, int& seq) {
  if (!g->activeInHierarchy()) return;
  // A canvas starts a layer if none lies above it or if it overrides sorting; otherwise it is
  // drawn inside the layer above. A disabled canvas still counts as lying above, so under a
  // disabled outermost canvas a nested one without overrideSorting is not drawn either.
  Canvas* c = CanvasOf(g);
  if (c && c->enabled() && (!underCanvas || c->overrideSorting)) layers.push_back({c->sortingOrder, seq++, g});
  for (auto& ch : g->children()) CollectLayers(ch.get(), underCanvas || c != nullptr, layers, seq);
}

void CollectGraphics(GameObject* g, const Affine& parent, float alpha, bool hittable, bool isLayerRoot,
                     std::vector<DrawItem>& out) {
  if (!g->activeInHierarchy()) return;
  if (!isLayerRoot) {
    // The same test by which CollectLayers gives a nested canvas its layer, so its graphics are
    // not drawn twice. The layer's root is exempt, or the walk would stop at its first object.
    if (Canvas* c = CanvasOf(g); c && c->enabled() && c->overrideSorting) return;  // its own layer
  }
  const RectTransform& t = g->transform();
  Affine local = Affine::TRS({t.localPosition.x, t.localPosition.y}, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
  Affine world = parent * local;
  // Groups are folded in before any graphic is emitted, so their place in the component list does
  // not matter. Alpha multiplies down the tree: 0.5 under 0.5 gives 0.25. Both values are passed
  // by copy, so a group does not affect its siblings.
  for (auto& comp : g->components()) {
    if ((KindOf(comp.get()) & kGroup) == 0 || !comp->enabled() || comp->destroyPending()) continue;
    auto* cg = static_cast<CanvasGroup*>(comp.get());
    alpha *= cg->alpha;
    if (!cg->blocksRaycasts) hittable = false;
  }
  for (auto& comp : g->components())
    if ((KindOf(comp.get()) & kGraphic) && comp->enabled() && !comp->destroyPending())
      out.push_back({static_cast<Graphic*>(comp.get()), world, t.rect(), alpha, hittable});
  // Children follow their parent's own graphics in the list and are therefore drawn over them.
  for (auto& ch : g->children()) CollectGraphics(ch.get(), world, alpha, hittable, false, out);
}

Affine ParentWorld(GameObject* g) { return g->parent() ? g->parent()->transform().localToWorld() : Affine{}; }

// Gathers what a nested layer inherits from objects outside its own walk. It starts at the parent
// because CollectGraphics applies the root's own groups; counting them here too would turn an
// alpha of 0.5 into 0.25. The flag is only ever cleared, so the caller sets it to true first.
float ParentAlpha(GameObject* g, bool& hittable) {
  float a = 1;
  for (GameObject* p = g->parent(); p; p = p->parent())
    for (auto* cg : p->GetComponents<CanvasGroup>())
      if (cg->enabled()) {
        a *= cg->alpha;
        if (!cg->blocksRaycasts) hittable = false;
      }
  return a;
}
}  // namespace

std::vector<DrawItem> CollectDrawList() {
  std::vector<Layer> layers;
  int seq = 0;
  for (Scene* sc : SceneManager::allScenes())
    for (auto& r : sc->roots()) CollectLayers(r.get(), false, layers, seq);
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    // Lower orders come first and so lie underneath; equal orders keep the order in which the walk
    // met them. Orders 0, 5, 0 are drawn as first, third, second.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  std::vector<DrawItem> out;
  for (auto& l : layers) {
    bool hittable = true;
    float alpha = ParentAlpha(l.root, hittable);
    CollectGraphics(l.root, ParentWorld(l.root), alpha, hittable, true, out);
  }
  return out;
}

// ---- coordinates ------------------------------------------------------------------------------

Rect ViewportPixels() {
  // Without a camera the viewport is the whole screen.
  Rect r{0, 0, 1, 1};
  if (Camera* cam = Camera::main()) r = cam->rect;
  // For a rect with y 0 and height 0.5 on a screen 1000 pixels high, the top edge is (1 - 0 - 0.5)
  // * 1000 = 500: the lower half.
  float W = float(Screen::width()), H = float(Screen::height());
  // Camera rects count y from the bottom; screen pixels from the top.
  return {r.x * W, (1 - r.y - r.height) * H, r.width * W, r.height * H};
}

Vector2 ScreenToCanvas(Vector2 s) {
  Rect v = ViewportPixels();
  // An empty viewport would mean dividing by zero, so the canvas centre is returned instead.
  if (v.width <= 0 || v.height <= 0) return {};
  // With a 640 x 1136 layout, the viewport's top-left corner gives nx = ny = 0 and so (-320, 568);
  // its middle gives (0, 0).
  float nx = (s.x - v.x) / v.width, ny = (s.y - v.y) / v.height;
  return {(nx - 0.5f) * Layout::width(), (0.5f - ny) * Layout::height()};
}

Vector2 CanvasToScreen(Vector2 c) {
  Rect v = ViewportPixels();
  float nx = c.x / Layout::width() + 0.5f, ny = 0.5f - c.y / Layout::height();
  return {v.x + nx * v.width, v.y + ny * v.height};
}

// Layout points count from the top-left corner with y down, in layout units and not pixels, so no
// camera is involved: at 640 x 1136, (0, 0) becomes (-320, 568).
Vector2 LayoutToCanvas(Vector2 l) { return {l.x - Layout::width() / 2, Layout::height() / 2 - l.y}; }
Vector2 CanvasToLayout(Vector2 c) { return {c.x + Layout::width() / 2, Layout::height() / 2 - c.y}; }

namespace RectTransformUtility {
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera*, Vector2& localPoint) {
  Affine m = rect.localToWorld();
  // A zero determinant, as from a scale of 0 on one axis, has no inverse; localPoint is then left
  // untouched. The camera argument is ignored, since ScreenToCanvas uses the main camera.
  if (m.a * m.d - m.b * m.c == 0) return false;
  localPoint = m.Inverse().Apply(ScreenToCanvas(screen));
  return true;
}
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
  Vector2 local;
  // The order matters: local is tested only after the conversion has succeeded and filled it.
  return ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local) && rect.rect().Contains(local);
}
}  // namespace RectTransformUtility

}  // namespace kz
