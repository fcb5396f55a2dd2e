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

struct AnimationClip;
struct AnimatorController;  // parsed controller; defined in Animator.cpp

template <>
struct ResourceTraits<AnimatorController> {
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;  // file field "controller"
  float speed = 1;

  void Play(const std::string& state);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool HasState(const std::string& state) const;
  const std::string& currentState() const { return state_; }
  // Seconds into the current state's clip, and that over the clip's length.
  float stateTime() const { return time_; }
  float normalizedTime() const;
  bool IsInTransition() const { return false; }

  // Advances by dt seconds of game time (the engine does this every frame).
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;

  // Engine-wide observer (the runner's trace): called on every state entry and parameter change.
  static void SetStateObserver(std::function<void(Animator*, const std::string& state)> observer);
  static void SetParamObserver(std::function<void(Animator*, const std::string& name, const std::string& value)> o);

 private:
  void Enter(const std::string& state);
  void ApplyPose();
  void FireEvents(float from, float to);
  void CheckTransitions(bool clipEnded);
  std::string state_;
  float time_ = 0;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  bool initialised_ = false;
};

}  // namespace kz
