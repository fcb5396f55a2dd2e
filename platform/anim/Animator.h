#pragma once
// Animators: a controller (resource "Animations/..." JSON) with named states that play clips.
// Clips key local position, rotation, scale, size, colour/alpha, the active flag and the sprite
// of the animator's object and its descendants (by relative path), and carry events that call an
// operation by name (with an optional argument) on every component of the animator's object
// that has it. Play(state) switches at once, without blending; playing the state that is already
// playing goes on from its current time. An event fires exactly once each time play passes it.
//
// Controller file:
// {"parameters": [{"name": "Action", "type": "int", "default": 0}, {"name": "On", "type": "bool"}],
//  "defaultState": "Idle",
//  "states": [{"name": "Idle", "clip": "Animations/Clips/KuzaroIdle" | {inline clip}, "speed": 1, "loop": true}],
//  "transitions": [{"from": "Idle" | "*", "to": "Walk", "conditions": [{"param": "Action", "mode": "equals", "value": 1}],
//                   "exitTime": false}]}   // exitTime true: taken when the clip has ended
// Clip: {"length": 1.0, "loop": false,
//        "tracks": [{"path": "Body/Arm", "property": "rot" | "pos" | "pos.x" | "pos.y" | "scale" | "scale.x" |
//                    "size" | "color" | "alpha" | "active" | "sprite",
//                    "keys": [[0.0, value], [0.5, value]], "interp": "linear" | "step"}],
//        "events": [{"time": 0.9, "op": "EndSplash", "arg": 3}]}
//
// Details the formats leave open:
// - "defaultState" defaults to the first state; a state without "clip" holds still (length 0).
//   A state's "loop" overrides its clip's.
// - Condition modes: "equals", "notEqual", "greater", "less" (int parameters, with "value");
//   "true"/"if" and "false"/"ifNot" (bool parameters, no value).
// - Transitions are tried in file order; the first whose source and conditions hold is taken.
//   A transition from "*" never re-enters the state that is playing. A transition needs
//   conditions or exitTime (one with neither would fire every frame). On a looping state an
//   exitTime transition is taken at the end of a loop.
// - Time counts from the frame of entry: a state entered in frame F is at 0 in frame F (its
//   events at time 0 fire then) and at k frames' worth of time in frame F + k, so an event at
//   t fires in the same frame as a Wait(t) started beside the Play.
// - "color" keys are [r, g, b] or [r, g, b, a]; "pos" keys [x, y] or [x, y, z] (the same in one
//   track); "active" keys are true/false and "sprite" keys resource paths, both always step.
// - Every event's operation must be an operation of some registered component type that takes
//   the event's argument; the file is rejected otherwise (a misspelt name would never fire).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"

namespace kz {

enum class TrackProperty { Pos, PosX, PosY, Rot, Scale, ScaleX, ScaleY, Size, Color, Alpha, Active, Sprite };

struct AnimationKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // numbers of the key; active: 1 or 0
  std::shared_ptr<Sprite> sprite;  // "sprite" keys
};

struct AnimationTrack {
  std::string path;  // below the animator's object; "" is the object itself
  TrackProperty property = TrackProperty::Pos;
  int components = 1;  // numbers per key (pos: 2 or 3, color: 3 or 4, ...)
  bool step = false;
  std::vector<AnimationKey> keys;  // sorted by time
};

struct AnimationClipEvent {
  float time = 0;
  std::string op;
  OpArg arg;
};

struct AnimationClip {
  std::string path;  // resource path, or "" for a clip written inside its controller
  std::string file;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationClipEvent> events;  // sorted by time, file order among equal times
};

struct AnimatorParameter {
  enum class Type { Int, Bool };
  std::string name;
  Type type = Type::Int;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { Equals, NotEqual, Greater, Less, If, IfNot };

struct AnimatorCondition {
  std::string param;
  ConditionMode mode = ConditionMode::Equals;
  int value = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // never null once loaded
  float speed = 1;
  bool loop = false;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool exitTime = false;
};

struct AnimatorController {
  std::string path;  // resource path
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(const std::string& name) const;  // -1 when absent
  const AnimatorParameter* FindParameter(const std::string& name) const;
};

// Loading logs the fault (file, place, reason) and yields null, like every resource.
template <>
struct ResourceTraits<AnimatorController> {
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
};
template <>
struct ResourceTraits<AnimationClip> {
  static std::shared_ptr<AnimationClip> Load(const std::string& path);
};

namespace Animation {
// The strict readers behind the resource loads; throw ContentError naming the file.
std::shared_ptr<AnimatorController> ReadController(const std::string& path);
std::shared_ptr<AnimationClip> ReadClip(const std::string& path);
}  // namespace Animation

// One state of the controller changed for one animator only, so that a character placed in a
// stage can take one extra sound or one other clip without a copy of its controller and clips.
// File field "overrides" of the Animator, usually from a template's "set" block:
//   {"template": "Prefabs/Characters/Kuzaro",
//    "set": {":Animator.overrides": [
//      {"state": "Topple", "events": [{"time": 0, "op": "Stage1KuzaroSrip"}]},
//      {"state": "Looking", "clip": "Animations/Stage/Stage04/LookingAtTv"},
//      {"state": "Watch", "speed": 0.46}]}}
// "clip" replaces the state's clip, "speed" its speed, "events" are added to its clip (sorted in
// by time, after the clip's own at the same time). Each key is optional; "state" is required.
// Loading checks every entry: the state must be one of the controller's, each event's operation
// must be one some component takes, with an argument it takes, and its time must lie within the
// clip. The animator then plays its own copy of the controller with the entries applied; what
// reads `runtimeAnimatorController` (and `HasState`) sees that copy. Assigning another controller
// to the field applies the entries to it at the animator's next step.
struct AnimatorStateOverride {
  std::string state;
  std::shared_ptr<AnimationClip> clip;     // empty: the state's own
  float speed = -1;                        // negative: the state's own
  std::vector<AnimationClipEvent> events;  // added to the (replaced) clip
};

template <>
struct FieldCodec<std::vector<AnimatorStateOverride>> {
  static constexpr const char* kName = "state overrides";
  static void Read(std::vector<AnimatorStateOverride>& out, const json& j, LoadContext& ctx);
  static json Write(const std::vector<AnimatorStateOverride>& v);
};

namespace Animation {
// `source` with `overrides` applied (a copy; `source` itself when there are none). An entry that
// names a state `source` lacks, or an event past its clip's end, is described in `fault` (the
// first one) and skipped.
std::shared_ptr<AnimatorController> ApplyOverrides(const std::shared_ptr<AnimatorController>& source,
                                                   const std::vector<AnimatorStateOverride>& overrides,
                                                   std::string* fault = nullptr);
}  // namespace Animation

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;  // file field "controller"
  float speed = 1;
  std::vector<AnimatorStateOverride> overrides;  // file field "overrides" (see above)

  ~Animator() override;

  // Playing a state the controller lacks plays nothing and logs an error that begins with
  // kMissingStateError and names the state and the animator's object; the script runner and the
  // tests fail on it.
  static constexpr const char* kMissingStateError = "Animator.Play: no state ";
  void Play(const std::string& state);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool HasState(const std::string& state) const;
  const std::string& currentState() const { return state_; }
  // Seconds into the current state's clip, and that over the clip's length.
  float stateTime() const { return static_cast<float>(time_); }
  float normalizedTime() const;
  bool IsInTransition() const { return false; }

  // Changes one state's speed for this animator at run time (an override entry); the state that
  // is playing goes on from where it is. `speed` <= 0 is refused (logged).
  //   boku->GetComponent<kz::Animator>()->SetStateSpeed("Watch", 2.3f / 5);   // a 5 s watch
  void SetStateSpeed(const std::string& state, float speed);
  // Applies `overrides` to the controller again after code changed the list. An entry that does
  // not fit is skipped and described in `fault` (logged when no `fault` is given).
  void RefreshOverrides(std::string* fault = nullptr);
  // The controller the overrides were applied to (the field's value when there are none).
  const std::shared_ptr<AnimatorController>& sourceController() const;

  // Whether the next frames would leave it as it is: its state has played to its end (or loops
  // a clip that changes nothing and calls nothing), and no transition is due. A window with only
  // still animators may sleep until input or a timer.
  bool IsStill() const;

  // Advances by dt seconds of game time (the engine does this every frame, in its animation
  // phase). A state entered in the current frame does not move until the next one.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine-wide observer (the runner's trace): called on every state entry and parameter change.
  static void SetStateObserver(std::function<void(Animator*, const std::string& state)> observer);
  static void SetParamObserver(std::function<void(Animator*, const std::string& name, const std::string& value)> o);

 private:
  bool Sync();
  // Applies the overrides to a controller newly put in the field.
  void AdoptController();
  void ResetParams();
  void Enter(int state);
  void ApplyPose();
  bool FireEvents(double from, double to, bool inclusive);
  const AnimatorTransition* FindTransition(bool clipEnded) const;
  bool ConditionsHold(const AnimatorTransition& t) const;

  std::shared_ptr<AnimatorController> active_;  // the controller the state below belongs to
  std::string state_;
  int stateIndex_ = -1;
  double time_ = 0;
  long enteredFrame_ = -1;
  bool entryPending_ = false;  // the entry's time-0 events are still due
  unsigned serial_ = 0;        // bumped on every entry, so an event can tell it was cut short
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  bool paramsReady_ = false;
  bool initialised_ = false;
  bool listed_ = false;
  std::shared_ptr<AnimatorController> source_;  // what `overrides` were applied to
  std::shared_ptr<AnimatorController> built_;   // the result, put in the field
};

}  // namespace kz
