// Index: easing functions (Robert Penner's, by their iTween names) -> argument reading ->
// the running tweens and their frame step (pre-update phase, scaled game time).
#include <functional>  // before Tween.h, which uses std::function without including it

#include "platform/time/Tween.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace kz::Tween {
namespace {

// As for routine waits: a tween due "now" must not slip a frame because of the last bit of the
// 1/60 s steps.
constexpr double kTimeSlack = 1e-6;
constexpr float kPi = 3.14159265358979f;

// ---- easing: progress 0..1 -> 0..1 (some overshoot on the way) ----------------------------

using EaseFn = float (*)(float);

// Step passes run / time, which starts at 0 and stays under 1 apart from rounding. The end of a
// tween is set from Entry::to without asking the ease, so a curve that stops a little short of 1
// leaves no gap.
float Linear(float t) { return t; }
float Spring(float t) {
  // Without the clamp a t past 1 would give pow a negative base with a fractional exponent, which
  // is NaN.
  t = std::clamp(t, 0.f, 1.f);
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
}
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2); }
// Both halves are scaled to meet at 0.5. For t = 0.75 the doubled value is 1.5, less 1 is 0.5, and
// -0.5 * (0.5 * -1.5 - 1) gives 0.875, the mirror of 0.125 at t = 0.25.
float InOutQuad(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t;
  t -= 1;
  return -0.5f * (t * (t - 2) - 1);
}
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  t -= 1;
  return t * t * t + 1;
}
float InOutCubic(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t;
  t -= 2;
  return 0.5f * (t * t * t + 2);
}
float InQuart(float t) { return t * t * t * t; }
// After the shift t runs from -1 to 0. An even power loses that sign, so the result is negated
// here, which the cubic and quintic forms do not need: t = 0.5 gives -(0.0625 - 1) = 0.9375.
float OutQuart(float t) {
  t -= 1;
  return -(t * t * t * t - 1);
}
float InOutQuart(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t;
  t -= 2;
  return -0.5f * (t * t * t * t - 2);
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
float InOutQuint(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t * t;
  t -= 2;
  return 0.5f * (t * t * t * t * t + 2);
}
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
float InExpo(float t) { return std::pow(2.f, 10 * (t - 1)); }
// Reaches 1 - 2^-10, about 0.999, at t = 1; InExpo likewise begins at about 0.001 instead of 0.
float OutExpo(float t) { return 1 - std::pow(2.f, -10 * t); }
float InOutExpo(float t) {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(2.f, 10 * (t - 1));
  t -= 1;
  return 0.5f * (2 - std::pow(2.f, -10 * t));
}
// The max keeps rounding from handing sqrt a negative number, whose NaN would end up in the
// object's position.
float InCirc(float t) { return -(std::sqrt(std::max(0.f, 1 - t * t)) - 1); }
float OutCirc(float t) {
  t -= 1;
  return std::sqrt(std::max(0.f, 1 - t * t));
}
float InOutCirc(float t) {
  t *= 2;
  if (t < 1) return -0.5f * (std::sqrt(std::max(0.f, 1 - t * t)) - 1);
  t -= 2;
  return 0.5f * (std::sqrt(std::max(0.f, 1 - t * t)) + 1);
}
// Four parabolas that each touch 1 where they meet. 7.5625 is 2.75 squared, so the first gives
// exactly 1 at t = 1 / 2.75; the second dips to 0.75 and is back at 0.25 + 0.75 = 1 by t = 2 /
// 2.75. Changing one constant alone breaks the joins.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f; }
constexpr float kBack = 1.70158f;
// Goes below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the object backs
// away from its goal before it moves toward it.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float OutBack(float t) {
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}
float InOutBack(float t) {
  const float s = kBack * 1.525f;
  t *= 2;
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}
// The ends are answered directly because the decaying sine leaves a small remainder at t = 0. The
// shift s is a quarter period, which puts the sine at -1 when t reaches 1, and the leading minus
// turns that into 1.
float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
  const float p = 0.3f, s = p / 4;
  t -= 1;
  return -(std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
  const float p = 0.3f, s = p / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
  const float p = 0.3f * 1.5f, s = p / 4;
  // Recentred to -1..1 so that the halves join at 0: both formulas give 0.5 there, as the sine is
  // -1 and the power is 1.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
  return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

// Names are matched exactly, including case. Start falls back to kDefaultEase and uses that lookup
// unchecked, so the default must remain a key of this map.
const std::map<std::string, EaseFn>& Eases() {
  static const std::map<std::string, EaseFn> kEases = {
      {"linear", Linear},           {"spring", Spring},
      {"easeInQuad", InQuad},       {"easeOutQuad", OutQuad},       {"easeInOutQuad", InOutQuad},
      {"easeInCubic", InCubic},     {"easeOutCubic", OutCubic},     {"easeInOutCubic", InOutCubic},
      {"easeInQuart", InQuart},     {"easeOutQuart", OutQuart},     {"easeInOutQuart", InOutQuart},
      {"easeInQuint", InQuint},     {"easeOutQuint", OutQuint},     {"easeInOutQuint", InOutQuint},
      {"easeInSine", InSine},       {"easeOutSine", OutSine},       {"easeInOutSine", InOutSine},
      {"easeInExpo", InExpo},       {"easeOutExpo", OutExpo},       {"easeInOutExpo", InOutExpo},
      {"easeInCirc", InCirc},       {"easeOutCirc", OutCirc},       {"easeInOutCirc", InOutCirc},
      {"easeInBounce", InBounce},   {"easeOutBounce", OutBounce},   {"easeInOutBounce", InOutBounce},
      {"easeInBack", InBack},       {"easeOutBack", OutBack},       {"easeInOutBack", InOutBack},
      {"easeInElastic", InElastic}, {"easeOutElastic", OutElastic}, {"easeInOutElastic", InOutElastic}};
  return kEases;
}
constexpr const char* kDefaultEase = "easeOutExpo";

// ---- running tweens -----------------------------------------------------------------------

enum class Kind { Move, Rotate };

// One tween, from the call of Start until a Step removes it. Ending it anywhere else just sets
// dead.
struct Entry {
  Kind kind = Kind::Move;
  Ptr<GameObject> target;
  // Compared but not dereferenced, since the object may be gone while the entry is still in the
  // list.
  GameObject* raw = nullptr;  // identity only, for replacing and stopping
  bool isLocal = false;
  // Scaled game seconds. age covers the delay as well, so the time spent moving is age - delay.
  double time = 1, delay = 0, age = 0;
  EaseFn ease = OutExpo;
  std::optional<float> x, y, z;  // the axes given; the others keep their value
  Vector3 from, to;
  bool started = false;
  std::string oncomplete;
  // Tells a completion target that was given and has since been destroyed, which gets a warning,
  // from one that was not given, where the tween's own object is called.
  bool hasCompleteTarget = false;
  Ptr<GameObject> completeTarget;
  long createdFrame = 0;
  bool dead = false;
};

// Entries are held by pointer so that an Entry reference in Step survives a completion call that
// starts a tween and makes the vector grow.
struct State {
  std::vector<std::unique_ptr<Entry>> tweens;
  int systemId = 0;
  // Above 0 while Step is walking the list; entries may then be marked dead but not removed.
  int depth = 0;
  std::function<void(GameObject*, Vector3, float)> moveObserver;
};
State& S() {
  static State s;
  return s;
}

// Sum of the turns of the object and its ancestors: the world turn in this 2D engine.
Vector3 WorldAngles(const GameObject* g) {
  Vector3 a;
  for (; g; g = g->parent()) a = a + g->transform().localEulerAngles;
  return a;
}

// Needs a living target: Start and Step both test it before they get here.
Vector3 Current(const Entry& e) {
  GameObject* g = e.target.get();
  const RectTransform& t = g->transform();
  if (e.kind == Kind::Move) return e.isLocal ? t.localPosition : t.position();
  return e.isLocal ? t.localEulerAngles : WorldAngles(g);
}

void Set(Entry& e, Vector3 v) {
  GameObject* g = e.target.get();
  RectTransform& t = g->transform();
  if (e.kind == Kind::Move) {
    if (e.isLocal) {
      t.localPosition = v;
    } else {
      t.SetPosition(v);
      // Adds whatever world z is still missing after SetPosition; the term is 0 when z already
      // matches.
      t.localPosition.z += v.z - t.position().z;
    }
  } else {
    // A world angle is stored as what the ancestors do not already contribute: 90 under a parent
    // turned by 30 becomes a local 60.
    t.localEulerAngles = e.isLocal ? v : v - (g->parent() ? WorldAngles(g->parent()) : Vector3{});
  }
}

// With only x = 10 given and the object at (3, 4, 0), the result is (10, 4, 0).
Vector3 Destination(const Entry& e, Vector3 current) {
  return {e.x.value_or(current.x), e.y.value_or(current.y), e.z.value_or(current.z)};
}

// The end angle the shortest way round from `from` (so 350 -> 10 turns 20 degrees, not 340).
float ShortestEnd(float from, float to) {
  // fmod keeps the sign of to - from: 350 to 10 gives -340, which becomes 20, so the end is 370. A
  // difference of whole circles gives 0 and shows no turning.
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

// The start is read when the delay is over, not at the call, so movement during the delay counts.
// Axes that were not given are fixed here too, and Set writes them back in each frame of the
// tween.
void Begin(Entry& e) {
  e.started = true;
  e.from = Current(e);
  e.to = Destination(e, e.from);
}

void Complete(Entry& e) {
  if (e.oncomplete.empty()) return;
  GameObject* g = e.hasCompleteTarget ? e.completeTarget.get() : e.target.get();
  if (!g) {
    Debug::LogWarning("Tween: the object for \"" + e.oncomplete + "\" is gone");
    return;
  }
  // The called operation may add, remove or destroy components, so the loop runs over its own list
  // of Ptr and tests each again just before its call. Every component that has the operation gets
  // it, not just the first.
  std::vector<Ptr<Component>> comps;
  for (auto& c : g->components()) comps.emplace_back(c.get());
  bool any = false;
  for (auto& c : comps) {
    if (!c || c->destroyPending()) continue;
    const TypeInfo* t = c->type();
    if (!t || !t->FindOp(e.oncomplete)) continue;
    any = true;
    Registry::Call(c.get(), e.oncomplete, {});
  }
  if (!any) Debug::LogWarning("Tween: no component of " + g->Path() + " has the operation " + e.oncomplete);
}

void Step() {
  auto& s = S();
  float dt = Time::deltaTime();
  if (dt <= 0) return;  // a time scale of 0 holds every tween
  ++s.depth;
  // Tweens started by a completion call join in the next frame.
  size_t n = s.tweens.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *s.tweens[i];
    if (e.dead) continue;
    if (!e.target) {
      e.dead = true;  // the tween dies with its object
      continue;
    }
    // Counted from the frame after the call, so a tween of t seconds ends with a Wait(t)
    // started beside it; a hidden object's tween waits for it.
    if (e.createdFrame == Time::frameCount() || !e.target->activeInHierarchy()) continue;
    // At 1/60 s a frame, a tween with delay 0.5 and time 1 begins in its 30th counted frame, with
    // run at 0, and ends in the 90th.
    e.age += dt;
    if (!e.started) {
      if (e.age + kTimeSlack < e.delay) continue;
      Begin(e);
    }
    double run = e.age - e.delay;
    if (run < kTimeSlack) run = 0;  // a move whose delay ends now is at its start, not a hair past
    // Also catches a time of 0, which finishes here at its first due step and so does not reach
    // the division below.
    if (run + kTimeSlack >= e.time) {
      // Marked before the completion call, so IsRunning already leaves this tween out there and a
      // follow-up tween has nothing to replace.
      e.dead = true;
      Set(e, e.to);
      Complete(e);
      continue;
    }
    // Back and elastic eases leave 0..1, which carries the value past either end; clamping p would
    // flatten them.
    float p = e.ease(static_cast<float>(run / e.time));
    Vector3 v;
    if (e.kind == Kind::Move) {
      v = e.from + (e.to - e.from) * p;
    } else {
      Vector3 end{ShortestEnd(e.from.x, e.to.x), ShortestEnd(e.from.y, e.to.y), ShortestEnd(e.from.z, e.to.z)};
      v = e.from + (end - e.from) * p;
    }
    Set(e, v);
  }
  --s.depth;
  // Removal shifts the indices, so it waits until no Step is walking the list.
  if (s.depth == 0)
    s.tweens.erase(std::remove_if(s.tweens.begin(), s.tweens.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                   s.tweens.end());
}

void EnsureSystem() {
  auto& s = S();
  // systemId is 0 until the first tween registers the step, the wake source and the reset hook; a
  // second registration would advance each tween twice a frame.
  if (s.systemId) return;
  // Before the routines, so a routine that waits as long as its tween finds it arrived.
  s.systemId = Engine::AddSystem(FramePhase::PreUpdate, [] { Step(); });
  // A running tween (or one waiting out its delay) needs every frame; none, none at all.
  Engine::AddWakeSource([] {
    for (auto& e : S().tweens)
      if (!e->dead) return 0.0;
    return std::numeric_limits<double>::infinity();
  });
  Engine::AddResetHook([] {
    // Marking comes first so that a reset made from a completion call stops the rest of that Step,
    // which then removes the entries itself. The move observer is kept.
    for (auto& e : S().tweens) e->dead = true;
    if (S().depth == 0) S().tweens.clear();
  });
}

template <class T>
const T* Get(const Hash& args, const char* key, const char* method) {
  // Null means absent or of another type, and the caller then keeps its default. The result points
  // into args and is valid as long as they are.
  auto it = args.find(key);
  if (it == args.end()) return nullptr;
  if (auto* v = std::get_if<T>(&it->second)) return v;
  Debug::LogWarning(std::string("Tween.") + method + ": \"" + key + "\" has the wrong type; ignored");
  return nullptr;
}

void Start(Kind kind, GameObject* target, const Hash& args) {
  const char* method = kind == Kind::Move ? "MoveTo" : "RotateTo";
  if (!target) {
    Debug::LogError(std::string("Tween.") + method + ": no target");
    return;
  }
  // A new argument has to be listed here as well as read below, or using it logs a warning.
  static const std::vector<std::string> kKeys = {"time", "x", "y", "z", "isLocal", "delay", "easeType",
                                                 "oncomplete", "oncompletetarget"};
  for (auto& [k, v] : args)
    if (std::find(kKeys.begin(), kKeys.end(), k) == kKeys.end())
      Debug::LogWarning(std::string("Tween.") + method + ": unknown key \"" + k + "\"");

  auto e = std::make_unique<Entry>();
  e->kind = kind;
  e->target = target;
  e->raw = target;
  e->createdFrame = Time::frameCount();
  // Negative times and delays count as 0.
  if (auto* v = Get<float>(args, "time", method)) e->time = std::max(0.f, *v);
  if (auto* v = Get<float>(args, "delay", method)) e->delay = std::max(0.f, *v);
  if (auto* v = Get<bool>(args, "isLocal", method)) e->isLocal = *v;
  if (auto* v = Get<float>(args, "x", method)) e->x = *v;
  if (auto* v = Get<float>(args, "y", method)) e->y = *v;
  if (auto* v = Get<float>(args, "z", method)) e->z = *v;
  const std::string* ease = Get<std::string>(args, "easeType", method);
  std::string easeName = ease ? *ease : kDefaultEase;
  auto found = Eases().find(easeName);
  if (found == Eases().end()) {
    Debug::LogWarning(std::string("Tween.") + method + ": unknown easeType \"" + easeName + "\"; using " + kDefaultEase);
    found = Eases().find(kDefaultEase);
  }
  e->ease = found->second;
  if (auto* v = Get<std::string>(args, "oncomplete", method)) e->oncomplete = *v;
  // A null object is treated as if the key were absent.
  if (auto* v = Get<GameObject*>(args, "oncompletetarget", method); v && *v) {
    e->hasCompleteTarget = true;
    e->completeTarget = *v;
  }

  // A new tween of a kind replaces the one of that kind running on the object, unfinished.
  for (auto& other : S().tweens)
    if (!other->dead && other->raw == target && other->kind == kind) other->dead = true;
  // Comes after the replacement, so the new tween sets out from wherever the old one had got to.
  // With a delay the old one still stops now, and the object rests until the delay is over.
  if (e->delay <= 0) Begin(*e);
  // For a delayed move the destination is worked out from the present position, so axes not given
  // may differ from those fixed later in Begin.
  if (kind == Kind::Move && S().moveObserver)
    S().moveObserver(target, e->started ? e->to : Destination(*e, Current(*e)), static_cast<float>(e->time));
  EnsureSystem();
  S().tweens.push_back(std::move(e));
}

}  // namespace

void MoveTo(GameObject* target, const Hash& args) { Start(Kind::Move, target, args); }
void RotateTo(GameObject* target, const Hash& args) { Start(Kind::Rotate, target, args); }

// Entries are marked and left for Step to remove, because a completion call may come here while
// Step is walking the list.
void Stop(GameObject* target) {
  for (auto& e : S().tweens)
    if (e->raw == target) e->dead = true;
}

// True during the delay as well, and false once the object is gone, even if Step has not marked
// the entry yet.
bool IsRunning(GameObject* target) {
  for (auto& e : S().tweens)
    if (!e->dead && e->raw == target && e->target) return true;
  return false;
}

void SetMoveObserver(std::function<void(GameObject*, Vector3, float)> observer) {
  S().moveObserver = std::move(observer);
}

}  // namespace kz::Tween
