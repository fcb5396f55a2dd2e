// Index: controller and clip readers (strict, errors name file and place) -> the Animator
// component (states, parameters, transitions, events, poses) -> the animation phase system.
#include "platform/anim/Animator.h"

#include "platform/core/Content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace kz {

// Reads animator controllers and clips from JSON and plays them: each state of a controller
// carries a clip, whose tracks pose the animator's object and its descendants and whose events
// call operations on the object's own components. Enabled animators stand in one shared list,
// which a system in the animation phase walks with the frame's game time. Sync ties the assignable
// controller field to the copy being played, Enter begins a state, and Advance takes transitions,
// moves the time, poses and fires events. An event may itself switch state, so the serial number
// and controller pointer are compared after each event. The strict readers throw ContentError; the
// resource loaders turn that into a logged error and null.
KZ_REGISTER(Animator, Component, t) {
  t.Field("controller", &Animator::runtimeAnimatorController);
  t.Field("speed", &Animator::speed);
  t.Field("overrides", &Animator::overrides);
  t.Op("Play", &Animator::Play);
}

namespace {

// Game time advances in float steps of 1/60 s that do not add up exactly; an event or a clip
// end that is due "now" must not slip a frame because of the last bit (as routine waits).
constexpr double kTimeSlack = 1e-6;
// Transitions taken within one frame; more than this is a cycle of empty states in the content.
constexpr int kMaxHops = 8;
// Wraps of one looping state within one frame that still fire their events.
constexpr int kMaxWraps = 64;

// ---- readers ------------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Does not return, so the readers go on after a check as if it had passed. With file "a.json",
  // place "states[0].clip" and message "m" the text is "a.json: states[0].clip: m"; an empty place
  // is left out.
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
    throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
  }
  const std::string& file() const { return file_; }

  // Keys outside the list are refused, so a misspelt optional key is reported instead of quietly
  // taking its default. The other readers call this first and rely on it for j being an object.
  // The key "//" is let through for notes in the content.
  void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) const {
    if (!j.is_object()) Fail(where, "expected an object, got " + j.dump());
    for (auto& [key, v] : j.items()) {
      if (key == "//") continue;
      bool ok = false;
      for (const char* a : allowed)
        if (key == a) ok = true;
      if (!ok) Fail(where, "unknown key \"" + key + "\"");
    }
  }
  // A missing optional key and a present but empty string both come back as "", so callers for
  // whom empty is wrong test it themselves.
  std::string String(const json& j, const std::string& where, const char* key, bool required) const {
    if (!j.contains(key)) {
      if (required) Fail(where, std::string("needs \"") + key + "\"");
      return "";
    }
    if (!j[key].is_string()) Fail(where, std::string("\"") + key + "\" must be a string, got " + j[key].dump());
    return j[key].get<std::string>();
  }
  float Number(const json& j, const std::string& where, const char* key, float fallback, bool required) const {
    if (!j.contains(key)) {
      if (required) Fail(where, std::string("needs \"") + key + "\"");
      return fallback;
    }
    if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number, got " + j[key].dump());
    float v = j[key].get<float>();
    // A number that is valid JSON can still be too large for a float, 1e39 for example.
    if (!std::isfinite(v)) Fail(where, std::string("\"") + key + "\" must be finite");
    return v;
  }
  bool Bool(const json& j, const std::string& where, const char* key, bool fallback) const {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false, got " + j[key].dump());
    return j[key].get<bool>();
  }
  // Returns a reference into j, or to a shared empty array when the key is absent, so callers loop
  // over either without a special case. The reference into j lives only as long as j does.
  const json& List(const json& j, const std::string& where, const char* key) const {
    static const json kEmpty = json::array();
    if (!j.contains(key)) return kEmpty;
    if (!j[key].is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
    return j[key];
  }

 private:
  std::string file_;
};

json ReadJson(const std::string& file) { return Content::ReadJsonFile(file); }

// Builds the place named in errors: At("states[2].clip", "tracks", 0) gives
// "states[2].clip.tracks[0]", and an empty where gives just "tracks[0]".
std::string At(const std::string& where, const char* list, size_t i) {
  return (where.empty() ? "" : where + ".") + list + "[" + std::to_string(i) + "]";
}

// Leaves out untouched when the name is unknown.
bool ParseProperty(const std::string& s, TrackProperty& out) {
  static const std::map<std::string, TrackProperty> kNames = {
      {"pos", TrackProperty::Pos},         {"pos.x", TrackProperty::PosX},     {"pos.y", TrackProperty::PosY},
      {"rot", TrackProperty::Rot},         {"scale", TrackProperty::Scale},    {"scale.x", TrackProperty::ScaleX},
      {"scale.y", TrackProperty::ScaleY},  {"size", TrackProperty::Size},      {"color", TrackProperty::Color},
      {"alpha", TrackProperty::Alpha},     {"active", TrackProperty::Active},  {"sprite", TrackProperty::Sprite}};
  auto it = kNames.find(s);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

// Numbers per key: the allowed range for each property.
void ComponentRange(TrackProperty p, int& lo, int& hi) {
  switch (p) {
    // The third number of a position is z; a track with two leaves the object's z alone.
    case TrackProperty::Pos: lo = 2, hi = 3; return;
    case TrackProperty::Scale:
    case TrackProperty::Size: lo = hi = 2; return;
    // The fourth number of a colour is its alpha; with three, ApplyPose keeps the alpha the
    // graphic already has.
    case TrackProperty::Color: lo = 3, hi = 4; return;
    default: lo = hi = 1; return;
  }
}

// An empty path means the animator's own object. Empty parts, "." and ".." are refused, so a track
// can only name the object or something below it: "a/b" passes, while "/a", "a//b" and "a/b/" each
// have an empty part and fail.
bool ValidPath(const std::string& path) {
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Reads one track and checks it completely, so that Sample and ApplyPose can use keys, times and
// component counts without checks of their own. The guarantees are at least one key, times in
// order and inside the clip, and one number of values for the whole track.
AnimationTrack ReadTrack(const Reader& r, const json& j, const std::string& where, float length) {
  r.CheckKeys(j, where, {"path", "property", "keys", "interp"});
  AnimationTrack t;
  t.path = r.String(j, where, "path", false);
  if (!ValidPath(t.path)) r.Fail(where, "bad path \"" + t.path + "\"");
  std::string prop = r.String(j, where, "property", true);
  if (!ParseProperty(prop, t.property))
    r.Fail(where, "bad track property \"" + prop +
                      "\" (pos, pos.x, pos.y, rot, scale, scale.x, scale.y, size, color, alpha, active, sprite)");
  // An on/off flag or a picture has no value halfway between two keys, so these tracks default to
  // stepping and refuse "linear".
  bool discrete = t.property == TrackProperty::Active || t.property == TrackProperty::Sprite;
  std::string interp = r.String(j, where, "interp", false);
  if (interp.empty()) interp = discrete ? "step" : "linear";
  if (interp != "linear" && interp != "step") r.Fail(where, "bad interp \"" + interp + "\" (linear or step)");
  if (discrete && interp != "step") r.Fail(where, "\"" + prop + "\" keys can only step");
  t.step = interp == "step";

  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) r.Fail(where, "needs a list of \"keys\"");
  int lo, hi;
  ComponentRange(t.property, lo, hi);
  // -1 stands for "no key read yet"; the first key sets the count that the later ones must match.
  t.components = -1;
  float last = -1;
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const json& k = j["keys"][i];
    std::string kw = At(where, "keys", i);
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) r.Fail(kw, "a key is [time, value], got " + k.dump());
    AnimationKey key;
    key.time = k[0].get<float>();
    if (!std::isfinite(key.time) || key.time < 0 || key.time > length)
      r.Fail(kw, "key time " + k[0].dump() + " is outside the clip (0 to " + json(length).dump() + ")");
    // Equal times are allowed and make a jump: with two keys at 0.5, the later one in the list
    // counts from 0.5 on. Times going back would break the binary search in Sample.
    if (key.time < last) r.Fail(kw, "key times must not go back");
    last = key.time;
    const json& v = k[1];
    if (t.property == TrackProperty::Active) {
      if (!v.is_boolean()) r.Fail(kw, "an \"active\" key's value is true or false, got " + v.dump());
      key.value[0] = v.get<bool>() ? 1.f : 0.f;
      t.components = 1;
    } else if (t.property == TrackProperty::Sprite) {
      if (!v.is_string()) r.Fail(kw, "a \"sprite\" key's value is a resource path, got " + v.dump());
      // Sprites are loaded while the clip is read, so a missing one fails here with its place
      // rather than in the middle of play.
      key.sprite = Resources::Load<Sprite>(v.get<std::string>());
      if (!key.sprite) r.Fail(kw, "missing sprite \"" + v.get<std::string>() + "\"");
      t.components = 1;
    } else {
      int n = 0;
      // Single-value properties take a bare number and the others a list; [5] for "alpha" and 5
      // for "pos" are both refused.
      if (v.is_number() && lo == 1) {
        key.value[0] = v.get<float>();
        n = 1;
      } else if (v.is_array() && lo > 1 && int(v.size()) >= lo && int(v.size()) <= hi) {
        n = int(v.size());
        for (int c = 0; c < n; ++c) {
          if (!v[c].is_number()) r.Fail(kw, "bad \"" + prop + "\" value " + v.dump());
          key.value[c] = v[c].get<float>();
        }
      } else {
        std::string want = lo == 1 ? "a number" : lo == hi ? std::to_string(lo) + " numbers"
                                                          : std::to_string(lo) + " or " + std::to_string(hi) + " numbers";
        r.Fail(kw, "bad \"" + prop + "\" value " + v.dump() + " (" + want + ")");
      }
      for (int c = 0; c < n; ++c)
        if (!std::isfinite(key.value[c])) r.Fail(kw, "bad \"" + prop + "\" value " + v.dump());
      if (t.components != -1 && t.components != n) r.Fail(kw, "every key of a track has the same number of values");
      t.components = n;
    }
    t.keys.push_back(std::move(key));
  }
  return t;
}

// True when some registered component type has `op` taking `arg`.
bool SomeTypeTakes(const std::string& op, const OpArg& arg, bool& nameKnown) {
  // nameKnown separates two faults for the message: no type has such an operation, or some type
  // has it but none can take the argument.
  nameKnown = false;
  for (const TypeInfo* t : Registry::All())
    for (auto& o : t->ops)
      if (o.name == op) {
        nameKnown = true;
        OpArg fitted;
        if (Registry::CoerceArg(o.arg, arg, fitted)) return true;
      }
  return false;
}

// A clip does not know which object will play it, so the operation is checked against every
// registered component type. Whether the playing object really has a receiver shows only in
// FireEvents, which warns.
AnimationClipEvent ReadEvent(const Reader& r, const json& j, const std::string& where, float length) {
  r.CheckKeys(j, where, {"time", "op", "arg"});
  AnimationClipEvent e;
  e.time = r.Number(j, where, "time", 0, true);
  if (e.time < 0 || e.time > length)
    r.Fail(where, "event time " + json(e.time).dump() + " is outside the clip (0 to " + json(length).dump() + ")");
  e.op = r.String(j, where, "op", true);
  if (e.op.empty()) r.Fail(where, "\"op\" is empty");
  if (j.contains("arg")) {
    const json& a = j["arg"];
    if (a.is_boolean()) e.arg = a.get<bool>();
    else if (a.is_number_integer()) e.arg = a.get<int>();
    else if (a.is_number()) e.arg = a.get<float>();
    else if (a.is_string()) e.arg = a.get<std::string>();
    else r.Fail(where, "an event's \"arg\" is an int, float, string or bool, got " + a.dump());
  }
  bool known = false;
  if (!SomeTypeTakes(e.op, e.arg, known))
    r.Fail(where, known ? "no operation \"" + e.op + "\" takes the event's argument"
                        : "\"" + e.op + "\" is not an operation of any component type");
  return e;
}

// Serves clip files and clips written inside a controller alike; where is empty for a file. The
// length is read before tracks and events because their times are checked against it. A length of
// 0 is allowed.
std::shared_ptr<AnimationClip> ReadClipBody(const Reader& r, const json& j, const std::string& where) {
  r.CheckKeys(j, where, {"length", "loop", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->file = r.file();
  clip->length = r.Number(j, where, "length", 0, true);
  if (clip->length < 0) r.Fail(where, "\"length\" must not be negative");
  clip->loop = r.Bool(j, where, "loop", false);
  const json& tracks = r.List(j, where, "tracks");
  for (size_t i = 0; i < tracks.size(); ++i)
    clip->tracks.push_back(ReadTrack(r, tracks[i], At(where, "tracks", i), clip->length));
  const json& events = r.List(j, where, "events");
  for (size_t i = 0; i < events.size(); ++i)
    clip->events.push_back(ReadEvent(r, events[i], At(where, "events", i), clip->length));
  // FireEvents stops at the first event past its window, so the list must be in time order. The
  // stable sort keeps events of equal time in the order the content gives them.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
  return clip;
}

// The parameter's type decides which modes and values are allowed, so the controller's parameters
// must have been read before its conditions.
void ReadCondition(const Reader& r, const json& j, const std::string& where, const AnimatorController& c,
                            AnimatorCondition& out) {
  r.CheckKeys(j, where, {"param", "mode", "value"});
  out.param = r.String(j, where, "param", true);
  const AnimatorParameter* p = c.FindParameter(out.param);
  if (!p) r.Fail(where, "unknown parameter \"" + out.param + "\"");
  std::string mode = r.String(j, where, "mode", true);
  if (p->type == AnimatorParameter::Type::Int) {
    static const std::map<std::string, ConditionMode> kInt = {{"equals", ConditionMode::Equals},
                                                              {"notEqual", ConditionMode::NotEqual},
                                                              {"greater", ConditionMode::Greater},
                                                              {"less", ConditionMode::Less}};
    auto it = kInt.find(mode);
    if (it == kInt.end())
      r.Fail(where, "mode \"" + mode + "\" does not fit the int parameter \"" + out.param +
                        "\" (equals, notEqual, greater, less)");
    out.mode = it->second;
    if (!j.contains("value") || !j["value"].is_number_integer())
      r.Fail(where, "an int condition needs a whole-number \"value\"");
    out.value = j["value"].get<int>();
  } else {
    if (mode == "true" || mode == "if") out.mode = ConditionMode::If;
    else if (mode == "false" || mode == "ifNot") out.mode = ConditionMode::IfNot;
    else
      r.Fail(where, "mode \"" + mode + "\" does not fit the bool parameter \"" + out.param +
                        "\" (true, false, if, ifNot)");
    if (j.contains("value")) r.Fail(where, "a bool condition takes no \"value\"");
  }
}

// The order of the sections matters: conditions look up parameters, and the default state and the
// transitions turn state names into indices. Names must be unique for those lookups to be clear,
// hence the refusal of duplicates.
std::shared_ptr<AnimatorController> ParseController(const Reader& r, const json& j) {
  r.CheckKeys(j, "", {"parameters", "defaultState", "states", "transitions"});
  auto c = std::make_shared<AnimatorController>();
  c->file = r.file();

  const json& params = r.List(j, "", "parameters");
  for (size_t i = 0; i < params.size(); ++i) {
    std::string w = At("", "parameters", i);
    const json& pj = params[i];
    r.CheckKeys(pj, w, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.String(pj, w, "name", true);
    if (p.name.empty()) r.Fail(w, "\"name\" is empty");
    if (c->FindParameter(p.name)) r.Fail(w, "parameter \"" + p.name + "\" is declared twice");
    std::string type = r.String(pj, w, "type", true);
    if (type == "int") {
      p.type = AnimatorParameter::Type::Int;
      if (pj.contains("default")) {
        if (!pj["default"].is_number_integer()) r.Fail(w, "an int parameter's default is a whole number");
        p.defaultInt = pj["default"].get<int>();
      }
    } else if (type == "bool") {
      p.type = AnimatorParameter::Type::Bool;
      p.defaultBool = r.Bool(pj, w, "default", false);
    } else {
      r.Fail(w, "bad parameter type \"" + type + "\" (int or bool)");
    }
    c->parameters.push_back(std::move(p));
  }

  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    r.Fail("", "needs a list of \"states\"");
  for (size_t i = 0; i < j["states"].size(); ++i) {
    std::string w = At("", "states", i);
    const json& sj = j["states"][i];
    r.CheckKeys(sj, w, {"name", "clip", "speed", "loop"});
    AnimatorState s;
    s.name = r.String(sj, w, "name", true);
    // "*" is kept for transitions from any state, so no state may bear that name.
    if (s.name.empty() || s.name == "*") r.Fail(w, "bad state name \"" + s.name + "\"");
    if (c->FindState(s.name) >= 0) r.Fail(w, "state \"" + s.name + "\" is declared twice");
    s.speed = r.Number(sj, w, "speed", 1, false);
    if (s.speed < 0) r.Fail(w, "\"speed\" must not be negative");
    std::shared_ptr<const AnimationClip> clip;
    if (!sj.contains("clip") || sj["clip"].is_null()) {
      // A state without a clip gets an empty one instead of null, because the run-time code reads
      // st.clip without testing it.
      clip = std::make_shared<AnimationClip>();
    } else if (sj["clip"].is_string()) {
      std::string path = sj["clip"].get<std::string>();
      try {
        clip = Animation::ReadClip(path);
      } catch (const ContentError& e) {
        // Wraps the clip's own error in the state's place, so the message names both the
        // controller with the state and the clip file with the spot inside it.
        r.Fail(w, e.what());
      }
    } else if (sj["clip"].is_object()) {
      clip = ReadClipBody(r, sj["clip"], w + ".clip");
    } else {
      r.Fail(w, "\"clip\" is a resource path or a clip object");
    }
    // The state's own "loop" wins over the clip's; without one the clip's setting is copied. From
    // here on only the state's flag is consulted while playing.
    s.loop = r.Bool(sj, w, "loop", clip->loop);
    s.clip = std::move(clip);
    c->states.push_back(std::move(s));
  }

  std::string def = r.String(j, "", "defaultState", false);
  if (!def.empty()) {
    c->defaultState = c->FindState(def);
    if (c->defaultState < 0) r.Fail("defaultState", "unknown state \"" + def + "\"");
  }

  const json& transitions = r.List(j, "", "transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    std::string w = At("", "transitions", i);
    const json& tj = transitions[i];
    r.CheckKeys(tj, w, {"from", "to", "conditions", "exitTime"});
    AnimatorTransition t;
    std::string from = r.String(tj, w, "from", true), to = r.String(tj, w, "to", true);
    if (from != "*") {
      t.from = c->FindState(from);
      if (t.from < 0) r.Fail(w, "unknown state \"" + from + "\" in \"from\"");
    }
    t.to = c->FindState(to);
    if (t.to < 0) r.Fail(w, "unknown state \"" + to + "\" in \"to\"");
    t.exitTime = r.Bool(tj, w, "exitTime", false);
    const json& conds = r.List(tj, w, "conditions");
    for (size_t k = 0; k < conds.size(); ++k) {
      AnimatorCondition cond;
      ReadCondition(r, conds[k], At(w, "conditions", k), *c, cond);
      t.conditions.push_back(std::move(cond));
    }
    // With neither, ConditionsHold would be true at once and the state would be left as soon as it
    // was reached.
    if (t.conditions.empty() && !t.exitTime) r.Fail(w, "a transition needs conditions or \"exitTime\": true");
    c->transitions.push_back(std::move(t));
  }
  return c;
}

// ---- run time -----------------------------------------------------------------------------

std::function<void(Animator*, const std::string&)>& StateObserver() {
  static std::function<void(Animator*, const std::string&)> o;
  return o;
}
std::function<void(Animator*, const std::string&, const std::string&)>& ParamObserver() {
  static std::function<void(Animator*, const std::string&, const std::string&)> o;
  return o;
}

// The list holds plain pointers, so an animator must take itself out before it goes; OnDisable
// does so, and the destructor covers one that is still listed.
struct Live {
  std::vector<Animator*> animators;  // enabled ones, in enable order
  int systemId = 0;
};
Live& L() {
  static Live l;
  return l;
}

void Unlist(Animator* a) {
  auto& v = L().animators;
  auto it = std::find(v.begin(), v.end(), a);
  if (it != v.end()) v.erase(it);
}

void EnsureSystem() {
  auto& l = L();
  if (l.systemId) return;
  // Registered once: Engine::Reset keeps systems, and the scenes it unloads disable (and so
  // unlist) their animators.
  l.systemId = Engine::AddSystem(FramePhase::Animation, [] {
    float dt = Time::deltaTime();
    if (dt <= 0) return;  // a time scale of 0 holds every animator where it is
    // Walks a copy, since events can enable, disable or destroy animators and so change the list
    // meanwhile. Each entry is tested again just before its turn, and an animator enabled during
    // the walk is first advanced in the next frame.
    std::vector<Ptr<Animator>> now(L().animators.begin(), L().animators.end());
    for (auto& a : now)
      if (a && a->isActiveAndEnabled()) a->Advance(dt);
  });
  // Reports 0 as long as some enabled animator still has something to do, and infinity when none
  // has or time stands still. It rests on IsStill: an animator wrongly called still would not ask
  // for the frame it needs.
  Engine::AddWakeSource([] {
    if (Time::timeScale() <= 0) return std::numeric_limits<double>::infinity();
    for (Animator* a : L().animators)
      if (a && a->isActiveAndEnabled() && !a->IsStill()) return 0.0;
    return std::numeric_limits<double>::infinity();
  });
}

// A looping clip that holds every track at one value and calls nothing looks the same at
// every moment.
bool ClipIsConstant(const AnimationClip& clip) {
  // A clip with events is never constant, since they fire anew on each round even if the picture
  // does not change.
  if (!clip.events.empty()) return false;
  for (const AnimationTrack& t : clip.tracks) {
    for (size_t k = 1; k < t.keys.size(); ++k) {
      if (t.keys[k].sprite != t.keys[0].sprite) return false;
      for (int c = 0; c < 4; ++c)
        if (t.keys[k].value[c] != t.keys[0].value[c]) return false;
    }
  }
  return true;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The key values of a track at time t (components as the track's).
const AnimationKey& Sample(const AnimationTrack& track, double t, float out[4]) {
  // Returns the key in force, which ApplyPose needs for the sprite, and fills out with the values.
  // Before the first key the first one holds, after the last key the last one. Keys 10 at 0 s and
  // 20 at 2 s give 12.5 at 0.5 s when linear, and 10 when stepping.
  const auto& keys = track.keys;
  // First key later than t (with the slack, so a step key due now shows now).
  auto it = std::upper_bound(keys.begin(), keys.end(), t + kTimeSlack,
                             [](double v, const AnimationKey& k) { return v < k.time; });
  if (it == keys.begin()) {
    std::copy(keys.front().value, keys.front().value + 4, out);
    return keys.front();
  }
  const AnimationKey& a = *(it - 1);
  if (it == keys.end() || track.step) {
    std::copy(a.value, a.value + 4, out);
    return a;
  }
  const AnimationKey& b = *it;
  float span = b.time - a.time;
  float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.f;
  // Because of the slack in the search, t may lie a hair before a.time, which would make f
  // slightly negative.
  f = std::clamp(f, 0.f, 1.f);
  for (int c = 0; c < 4; ++c) out[c] = Lerp(a.value[c], b.value[c], f);
  return a;
}

std::string ValueText(int v) { return std::to_string(v); }
std::string ValueText(bool v) { return v ? "true" : "false"; }

}  // namespace

// ---- controller -----------------------------------------------------------------------------

int AnimatorController::FindState(const std::string& name) const {
  // Returns -1 for an unknown name. The index is what transitions and the playing animator store,
  // so the order of states must not change while a controller is in use.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

namespace Animation {
// Clips are cached by path and shared among all states that name them, so a clip from here must
// not be changed in place. Only a fully read clip is cached; a faulty file throws and leaves no
// entry.
std::shared_ptr<AnimationClip> ReadClip(const std::string& path) {
  if (auto hit = Resources::CacheGet(typeid(AnimationClip), path)) return std::static_pointer_cast<AnimationClip>(hit);
  std::string file = Resources::FindFile(path, {".json"});
  if (file.empty()) throw ContentError("missing clip \"" + path + "\"");
  Reader r(file);
  auto clip = ReadClipBody(r, ReadJson(file), "");
  clip->path = path;
  Resources::CachePut(typeid(AnimationClip), path, clip);
  return clip;
}

std::shared_ptr<AnimatorController> ReadController(const std::string& path) {
  std::string file = Resources::FindFile(path, {".json"});
  if (file.empty()) throw ContentError("missing animator controller \"" + path + "\"");
  Reader r(file);
  auto c = ParseController(r, ReadJson(file));
  c->path = path;
  return c;
}
}  // namespace Animation

// The non-throwing way in: a faulty controller file is logged and gives null, so the caller has to
// be ready for null.
std::shared_ptr<AnimatorController> ResourceTraits<AnimatorController>::Load(const std::string& path) {
  if (Resources::FindFile(path, {".json"}).empty()) return nullptr;  // the caller reports a missing one
  try {
    return Animation::ReadController(path);
  } catch (const ContentError& e) {
    Debug::LogError(std::string("Animator controller ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimationClip> ResourceTraits<AnimationClip>::Load(const std::string& path) {
  if (Resources::FindFile(path, {".json"}).empty()) return nullptr;
  try {
    return Animation::ReadClip(path);
  } catch (const ContentError& e) {
    Debug::LogError(std::string("Animation clip ") + e.what());
    return nullptr;
  }
}

// ---- per-animator state overrides -----------------------------------------------------------

namespace Animation {
// Builds a changed copy, since other animators may share the source; with no overrides the source
// itself is returned. Entries are applied in list order and states keep their indices, which
// RefreshOverrides relies on. Only the first problem is kept in fault; the faulty entry or event
// is skipped and the rest still applies.
std::shared_ptr<AnimatorController> ApplyOverrides(const std::shared_ptr<AnimatorController>& source,
                                                   const std::vector<AnimatorStateOverride>& overrides,
                                                   std::string* fault) {
  if (!source || overrides.empty()) return source;
  auto out = std::make_shared<AnimatorController>(*source);
  auto note = [&](const std::string& m) {
    if (fault && fault->empty()) *fault = m;
  };
  for (auto& o : overrides) {
    int index = out->FindState(o.state);
    if (index < 0) {
      note("no state \"" + o.state + "\" in " + source->path);
      continue;
    }
    AnimatorState& st = out->states[index];
    // Swaps only the clip: the state's loop flag stays as the controller set it, whatever the new
    // clip says. It comes before the events, so that these are added to the replacing clip and
    // checked against its length.
    if (o.clip) st.clip = o.clip;
    // A negative speed means the entry gives none. A given speed replaces the state's own and is
    // not multiplied with it.
    if (o.speed >= 0) st.speed = o.speed;
    if (!o.events.empty()) {
      // The clip may be the cached one used elsewhere, so the extra events go into a private copy.
      auto clip = std::make_shared<AnimationClip>(*st.clip);
      for (auto& e : o.events) {
        if (e.time > clip->length + 1e-6f) {
          note("event \"" + e.op + "\" at " + json(e.time).dump() + " s is past the end of state \"" + o.state +
               "\" (" + json(clip->length).dump() + " s)");
          continue;
        }
        clip->events.push_back(e);
      }
      std::stable_sort(clip->events.begin(), clip->events.end(),
                       [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
      st.clip = clip;
    }
  }
  return out;
}
}  // namespace Animation

void FieldCodec<std::vector<AnimatorStateOverride>>::Read(std::vector<AnimatorStateOverride>& out, const json& j,
                                                          LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("\"overrides\" must be a list, got " + j.dump());
  Reader r(ctx.file);
  out.clear();
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = "overrides[" + std::to_string(i) + "]";
    try {
      r.CheckKeys(j[i], at, {"state", "clip", "speed", "events"});
      AnimatorStateOverride& o = out[i];
      o.state = r.String(j[i], at, "state", true);
      if (o.state.empty()) r.Fail(at, "\"state\" is empty");
      if (j[i].contains("clip")) {
        std::string path = r.String(j[i], at, "clip", true);
        o.clip = Resources::Load<AnimationClip>(path);
        if (!o.clip) {
          // With lenient resources a missing clip is only reported and o.clip stays null, which
          // ApplyOverrides reads as "keep the state's clip".
          if (!ctx.lenientResources) r.Fail(at, "missing or unreadable clip \"" + path + "\"");
          ctx.Report("missing or unreadable clip \"" + path + "\" in " + at + "; the state keeps its own");
        }
      }
      o.speed = r.Number(j[i], at, "speed", -1, false);
      if (j[i].contains("speed") && o.speed <= 0) r.Fail(at, "\"speed\" must be above 0");
      const json& events = r.List(j[i], at, "events");
      for (size_t k = 0; k < events.size(); ++k)
        o.events.push_back(ReadEvent(r, events[k], At(at, "events", k), std::numeric_limits<float>::max()));
    } catch (const ContentError& e) {
      ctx.Fail(e.what());
    }
  }
  // Once every object exists: the entries must fit the animator's controller.
  std::vector<AnimatorStateOverride>* list = &out;
  LoadContext* c = &ctx;
  std::string where = ctx.objectPath == "(root)" ? "" : ctx.objectPath;
  ctx.fixups.push_back([list, c, where]() {
    GameObject* g = c->resolve ? c->resolve(where) : nullptr;
    if (!g) return;
    for (Animator* a : g->GetComponents<Animator>()) {
      // An object may carry several animators; the address of the list tells which of them these
      // entries were read for.
      if (&a->overrides != list) continue;
      c->objectPath = where.empty() ? "(root)" : where;
      std::string fault;
      a->RefreshOverrides(&fault);
      if (!fault.empty()) c->Fail("Animator.overrides: " + fault);
    }
  });
}

// Writes only what an entry sets, so that reading it back gives the same entry: no "clip" for a
// null clip, no "speed" for a negative one. A clip is written as its resource path.
json FieldCodec<std::vector<AnimatorStateOverride>>::Write(const std::vector<AnimatorStateOverride>& v) {
  json a = json::array();
  for (auto& o : v) {
    json e = {{"state", o.state}};
    if (o.clip) e["clip"] = o.clip->path;
    if (o.speed >= 0) e["speed"] = o.speed;
    if (!o.events.empty()) {
      json list = json::array();
      for (auto& ev : o.events) {
        json x = {{"time", ev.time}, {"op", ev.op}};
        std::visit(
            [&](auto&& v) {
              using V = std::decay_t<decltype(v)>;
              // An event that has none of these four kinds of argument gets no "arg" key, and
              // ReadEvent accepts its absence.
              if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                            std::is_same_v<V, std::string>)
                x["arg"] = v;
            },
            ev.arg);
        list.push_back(x);
      }
      e["events"] = list;
    }
    a.push_back(e);
  }
  return a;
}

// ---- Animator -------------------------------------------------------------------------------

void Animator::SetStateObserver(std::function<void(Animator*, const std::string&)> observer) {
  StateObserver() = std::move(observer);
}
void Animator::SetParamObserver(std::function<void(Animator*, const std::string&, const std::string&)> o) {
  ParamObserver() = std::move(o);
}

Animator::~Animator() {
  if (listed_) Unlist(this);
}

void Animator::Awake() { Sync(); }

void Animator::OnEnable() {
  EnsureSystem();
  if (!listed_) {
    // Listed before Sync, since Sync may enter the first state, and its pose can hide this very
    // object; OnDisable then finds the entry and removes it.
    L().animators.push_back(this);
    listed_ = true;
  }
  Sync();
}

void Animator::OnDisable() {
  // The state and its time stay: a shown-again animator goes on where it was.
  if (listed_) Unlist(this);
  listed_ = false;
}

// Starts again from the controller's defaults. Everything set before is dropped, including values
// set while there was no controller.
void Animator::ResetParams() {
  ints_.clear();
  bools_.clear();
  if (active_)
    for (auto& p : active_->parameters) {
      if (p.type == AnimatorParameter::Type::Int) ints_[p.name] = p.defaultInt;
      else bools_[p.name] = p.defaultBool;
    }
  paramsReady_ = true;
}

const std::shared_ptr<AnimatorController>& Animator::sourceController() const {
  // Gives the controller as it was assigned, before overrides. If the built copy were taken as the
  // source, each refresh would add the override events once more.
  return runtimeAnimatorController == built_ && source_ ? source_ : runtimeAnimatorController;
}

void Animator::AdoptController() {
  // The built copy in the field means the work is done. Any other pointer is a newly assigned
  // controller, which becomes the source and is replaced in the public field by its built version.
  if (!runtimeAnimatorController || runtimeAnimatorController == built_) return;
  source_ = runtimeAnimatorController;
  built_ = Animation::ApplyOverrides(source_, overrides);
  runtimeAnimatorController = built_;
}

// Rebuilds from the untouched source, so it can be called again after each change to overrides. A
// caller that passes faultOut gets the problem as text; otherwise it is logged as a warning.
// Without a controller nothing happens, and the entries take effect once one is adopted.
void Animator::RefreshOverrides(std::string* faultOut) {
  std::shared_ptr<AnimatorController> source = sourceController();
  if (!source) return;
  const bool playing = active_ && active_ == runtimeAnimatorController;
  std::string fault;
  source_ = source;
  built_ = Animation::ApplyOverrides(source_, overrides, &fault);
  if (faultOut) *faultOut = fault;
  else if (!fault.empty())
    Debug::LogWarning("Animator.overrides on " + (gameObject() ? gameObject()->Path() : std::string()) + ": " + fault);
  runtimeAnimatorController = built_;
  // The same states in the same order: what plays goes on where it is.
  if (playing) active_ = built_;
}

void Animator::SetStateSpeed(const std::string& state, float speed) {
  // Written as a negation so that NaN is refused along with zero and negative speeds.
  if (!(speed > 0)) {
    Debug::LogWarning("Animator.SetStateSpeed(\"" + state + "\", " + std::to_string(speed) + "): refused on " +
                      (gameObject() ? gameObject()->Path() : std::string()));
    return;
  }
  auto it = std::find_if(overrides.begin(), overrides.end(),
                         [&](const AnimatorStateOverride& o) { return o.state == state; });
  if (it == overrides.end()) it = overrides.insert(overrides.end(), AnimatorStateOverride{state});
  it->speed = speed;
  // Takes effect at once, also on the state now playing, which keeps its time. Advance multiplies
  // this with the animator's own speed: a state speed of 0.5 under an animator speed of 2 plays at
  // normal pace.
  RefreshOverrides();
}

// Follows the controller field: a new controller starts over from its default state.
bool Animator::Sync() {
  // The controller field can be assigned directly, so every entry point that depends on it comes
  // through here first. The result is true only when a state is playing.
  AdoptController();
  if (runtimeAnimatorController != active_ || !paramsReady_) {
    bool changed = runtimeAnimatorController != active_;
    active_ = runtimeAnimatorController;
    if (changed || !paramsReady_) ResetParams();
    if (changed) {
      initialised_ = false;
      stateIndex_ = -1;
      state_.clear();
      time_ = 0;
    }
  }
  if (!active_) return false;
  // The default state waits until the object is active and the component enabled. Until then Play
  // may choose another first state.
  if (!initialised_ && gameObject() && gameObject()->activeInHierarchy() && enabled()) {
    // Set before Enter, because the state observer or the pose may lead back into Sync, which
    // would otherwise enter the default state a second time.
    initialised_ = true;
    Enter(active_->defaultState);
  }
  return initialised_ && stateIndex_ >= 0;
}

void Animator::Play(const std::string& state) {
  Sync();
  if (!active_) {
    Debug::LogWarning("Animator.Play(\"" + state + "\"): " + (gameObject() ? gameObject()->Path() : "") +
                      " has no controller");
    return;
  }
  int index = active_->FindState(state);
  if (index < 0) {
    // A content fault, not a choice: the code plays what it expects the animation to have.
    Debug::LogError(std::string(kMissingStateError) + "\"" + state + "\" on " +
                    (gameObject() ? gameObject()->Path() : "") + " (controller " + active_->path + ")");
    return;
  }
  // Played before its first enable: this state, not the default one, is where it begins.
  initialised_ = true;
  // Playing the current state does not restart it: a finished one-shot stays at its end, and a
  // running clip keeps its time.
  if (index == stateIndex_) return;
  Enter(index);
}

// Poses the object straight away but fires no events; those at time 0 wait for the next Advance,
// which entryPending_ tells to include them. enteredFrame_ keeps that Advance from moving the time
// in the same frame. serial_ grows on each entry, so a change is noticed even when the same state
// has been entered again.
void Animator::Enter(int index) {
  const AnimatorState& s = active_->states[index];
  stateIndex_ = index;
  state_ = s.name;
  time_ = 0;
  entryPending_ = true;
  enteredFrame_ = Time::frameCount();
  ++serial_;
  if (auto& o = StateObserver()) o(this, state_);
  ApplyPose();
}

bool Animator::HasState(const std::string& state) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindState(state) >= 0;
}

float Animator::normalizedTime() const {
  if (!active_ || stateIndex_ < 0) return 0;
  // The time of a looping state is wrapped, so the result starts again from 0 on each round
  // instead of counting rounds. A clip of length 0 counts as finished and gives 1.
  float len = active_->states[stateIndex_].clip->length;
  return len > 0 ? static_cast<float>(time_ / len) : 1.f;
}

void Animator::SetInteger(const std::string& name, int value) {
  Sync();
  // The observer is told before the name is checked, so it also hears of values that are refused
  // below.
  if (auto& o = ParamObserver()) o(this, name, ValueText(value));
  if (active_) {
    const AnimatorParameter* p = active_->FindParameter(name);
    if (!p || p->type != AnimatorParameter::Type::Int) {
      Debug::LogWarning("Animator.SetInteger: no int parameter \"" + name + "\" in " + active_->path + " (" +
                        gameObject()->Path() + ")");
      return;
    }
  }
  // Only stores the value. Transitions that depend on it are looked at in the next Advance, so
  // several parameters can be set together before any of them takes effect.
  ints_[name] = value;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  Sync();
  if (auto& o = ParamObserver()) o(this, name, ValueText(value));
  if (active_) {
    const AnimatorParameter* p = active_->FindParameter(name);
    if (!p || p->type != AnimatorParameter::Type::Bool) {
      Debug::LogWarning("Animator.SetBool: no bool parameter \"" + name + "\" in " + active_->path + " (" +
                        gameObject()->Path() + ")");
      return;
    }
  }
  bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list holds too, which is how a transition with only an exit
  // time is taken at the clip's end.
  for (auto& c : t.conditions) {
    switch (c.mode) {
      case ConditionMode::Equals: if (GetInteger(c.param) != c.value) return false; break;
      case ConditionMode::NotEqual: if (GetInteger(c.param) == c.value) return false; break;
      case ConditionMode::Greater: if (GetInteger(c.param) <= c.value) return false; break;
      case ConditionMode::Less: if (GetInteger(c.param) >= c.value) return false; break;
      case ConditionMode::If: if (!GetBool(c.param)) return false; break;
      case ConditionMode::IfNot: if (GetBool(c.param)) return false; break;
    }
  }
  return true;
}

bool Animator::IsStill() const {
  // Without a controller there is nothing to do. With one that has not been started or adopted yet
  // the answer is "not still", so that a frame comes in which Sync can do it.
  if (!active_ || !initialised_ || stateIndex_ < 0 || runtimeAnimatorController != active_) return !runtimeAnimatorController;
  if (entryPending_ || enteredFrame_ >= Time::frameCount()) return false;
  // A parameter set since the last frame can make a transition ready, and this wakes even an
  // animator whose clip ended long ago.
  if (FindTransition(false)) return false;
  const AnimatorState& st = active_->states[stateIndex_];
  const double len = st.clip->length;
  if (speed <= 0 || st.speed <= 0) return true;
  // A looping state rests only if its rounds look alike and no exit transition is waiting at the
  // end of one; a one-shot rests once its time has reached the end.
  if (st.loop && len > 0) return ClipIsConstant(*st.clip) && !FindTransition(true);
  return time_ + kTimeSlack >= len && !FindTransition(true);
}

const AnimatorTransition* Animator::FindTransition(bool clipEnded) const {
  for (auto& t : active_->transitions) {
    // A transition from any state is skipped while its target is already playing; otherwise a
    // condition that stays true would restart that state every frame. A transition that names its
    // own state as both ends is still allowed.
    if (t.from == AnimatorTransition::kAnyState ? t.to == stateIndex_ : t.from != stateIndex_) continue;
    if (t.exitTime && !clipEnded) continue;
    // The first match in list order wins, so the order in the controller is the priority.
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

void Animator::ApplyPose() {
  if (!active_ || stateIndex_ < 0 || !gameObject()) return;
  // Held for the whole loop, because switching an object on or off below can run other code that
  // replaces the controller.
  std::shared_ptr<const AnimationClip> clip = active_->states[stateIndex_].clip;
  GameObject* root = gameObject();
  // Tracks are applied in order, so of two that write the same property the later one wins. What a
  // state has no track for stays as the earlier state left it.
  for (auto& track : clip->tracks) {
    GameObject* g = track.path.empty() ? root : root->transform().Find(track.path);
    if (!g) continue;  // content may lack a child at run time; the rest still animates
    float v[4];
    const AnimationKey& key = Sample(track, time_, v);
    RectTransform& rt = g->transform();
    switch (track.property) {
      case TrackProperty::Pos:
        rt.localPosition.x = v[0];
        rt.localPosition.y = v[1];
        if (track.components == 3) rt.localPosition.z = v[2];
        break;
      case TrackProperty::PosX: rt.localPosition.x = v[0]; break;
      case TrackProperty::PosY: rt.localPosition.y = v[0]; break;
      case TrackProperty::Rot: rt.localEulerAngles.z = v[0]; break;
      case TrackProperty::Scale:
        rt.localScale.x = v[0];
        rt.localScale.y = v[1];
        break;
      case TrackProperty::ScaleX: rt.localScale.x = v[0]; break;
      case TrackProperty::ScaleY: rt.localScale.y = v[0]; break;
      case TrackProperty::Size: rt.sizeDelta = {v[0], v[1]}; break;
      case TrackProperty::Color:
        if (auto* gr = g->GetComponent<Graphic>())
          gr->color = {v[0], v[1], v[2], track.components == 4 ? v[3] : gr->color.a};
        break;
      case TrackProperty::Alpha:
        // A canvas group is preferred; only without one is the object's own graphic faded.
        if (auto* cg = g->GetComponent<CanvasGroup>()) cg->alpha = v[0];
        else if (auto* gr = g->GetComponent<Graphic>()) gr->color.a = v[0];
        break;
      case TrackProperty::Active: g->SetActive(v[0] != 0); break;
      case TrackProperty::Sprite:
        if (auto* im = g->GetComponent<Image>()) im->sprite = key.sprite;
        break;
    }
  }
}

// Fires the events in (from, to] — [from, to] when `inclusive` — in time order. False when
// one of them switched the state, stopped the animator or took its object away.
bool Animator::FireEvents(double from, double to, bool inclusive) {
  // Clip, controller and serial number are kept from before the first call, since a handler may
  // change all three on the animator.
  std::shared_ptr<const AnimationClip> clip = active_->states[stateIndex_].clip;
  std::shared_ptr<AnimatorController> controller = active_;
  unsigned mine = serial_;
  for (auto& e : clip->events) {
    double t = e.time;
    // Consecutive frames share a border, and the same slack on both sides gives each event to one
    // of them. After the window up to 0.5, an event at 0.5 has fired and is skipped by the one
    // from 0.5 to 0.6; on entry, an event at 0 is let in by the inclusive form.
    if (inclusive ? t + kTimeSlack < from : t <= from + kTimeSlack) continue;
    if (t > to + kTimeSlack) break;
    // Handlers may add or remove components, so the calls go over a copied list and skip those
    // that have gone or are about to. Every component that has the operation gets the call.
    std::vector<Ptr<Component>> comps;
    for (auto& c : gameObject()->components()) comps.emplace_back(c.get());
    bool any = false;
    for (auto& c : comps) {
      if (!c || c->destroyPending()) continue;
      const TypeInfo* type = c->type();
      if (!type || !type->FindOp(e.op)) continue;
      any = true;
      Registry::Call(c.get(), e.op, e.arg);
    }
    if (!any)
      Debug::LogWarning("AnimationEvent '" + e.op + "' on " + gameObject()->Path() + " (state \"" + state_ +
                        "\") has no receiver");
    // Checked after each event: once the state has changed or the animator has stopped, the
    // remaining events belong to a state no longer playing and are dropped.
    if (serial_ != mine || active_ != controller || runtimeAnimatorController != controller || !isActiveAndEnabled())
      return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!Sync() || dt < 0) return;
  std::shared_ptr<AnimatorController> controller = active_;  // held while events run
  auto same = [&] { return active_ == controller && runtimeAnimatorController == controller && isActiveAndEnabled(); };

  // Transitions that need no clip end come before any time passes, so a parameter set earlier in
  // the frame shows its state in this frame.
  if (const AnimatorTransition* t = FindTransition(false)) Enter(t->to);
  // Animator seconds still to play this frame; a state entered this frame starts at 0.
  double remaining = enteredFrame_ == Time::frameCount() ? 0.0 : double(dt) * std::max(0.f, speed);

  // Each pass plays one state, and time left at its end goes on into the next. Once the limit is
  // reached, the rest of this frame's time is dropped and the next frame continues from the state
  // reached.
  for (int hop = 0; hop < kMaxHops; ++hop) {
    const AnimatorState& st = controller->states[stateIndex_];
    const double len = st.clip->length;
    // Remaining time is counted in animator seconds; multiplied by the state's speed it becomes
    // clip time.
    const double step = remaining * st.speed;
    const double from = time_;
    // Taken and cleared in one step, so a state's time-0 events fire on its first pass only.
    bool inclusive = std::exchange(entryPending_, false);
    const unsigned mine = serial_;
    const AnimatorTransition* next = nullptr;
    double leftover = 0;  // animator seconds past the end of the clip, carried into the next state
    bool cut = false;     // an event switched the state or stopped the animator

    if (st.loop && len > 0) {
      double a = from, b = from + step;
      // Each pass plays up to one end of the clip. With length 1, time 0.9 and step 0.3, b is 1.2:
      // events after 0.9 up to 1 fire, 0.2 is left over, and the part below the loop fires those
      // from 0 to 0.2.
      for (int wraps = 0; b + kTimeSlack >= len; ++wraps) {
        time_ = len;
        if (wraps < kMaxWraps && !FireEvents(a, len, inclusive)) {
          cut = true;
          break;
        }
        double rest = std::max(0.0, b - len);
        // An exit transition is tested at the end of each round, so a loop can be left exactly
        // there and not only once the whole step is used up.
        if ((next = FindTransition(true))) {
          // Turned back into animator seconds, since the next state has its own speed: 0.2 s of
          // clip time at state speed 2 is 0.1 s.
          leftover = st.speed > 0 ? rest / st.speed : 0;
          break;
        }
        a = 0;
        // At the limit all whole rounds still left are cut off at once, and only the position
        // within the last round counts. This keeps a very long frame or a very short clip from
        // looping on and on.
        b = wraps + 1 >= kMaxWraps ? std::fmod(rest, len) : rest;
        inclusive = true;
      }
      if (!cut && !next) {
        time_ = b;
        // Posed before the events, so that their handlers find the object as it stands at the new
        // time.
        ApplyPose();
        if (FireEvents(a, b, inclusive)) return;
        cut = true;
      }
    } else {
      bool ended = from + step + kTimeSlack >= len;
      // A one-shot stops exactly at its end and keeps that pose. A clip of length 0 ends on its
      // first pass.
      time_ = ended ? len : from + step;
      ApplyPose();
      if (!FireEvents(from, time_, inclusive)) {
        cut = true;
      } else {
        // A finished state without an exit transition stays here. Later frames reach this line
        // again without firing its events anew, so an exit whose conditions come true only later
        // is still taken.
        if (!ended || !(next = FindTransition(true))) return;
        // Time past the end goes to the next state. A state with speed 0 has used none of the
        // frame's time, so all of it is passed on.
        leftover = st.speed > 0 ? std::max(0.0, from + step - len) / st.speed : remaining;
      }
    }

    if (cut) {
      // An event played another state: that state's time-0 events are due in this same frame.
      if (!same() || serial_ == mine) return;
      // The state an event has chosen gets no time in this frame, only its entry events; its clip
      // starts to run in the next one.
      remaining = 0;
      continue;
    }
    Enter(next->to);
    remaining = leftover;
  }
}

}  // namespace kz
