#pragma once
// The tween facility: moves or rotates a scene object to a target over a time, after a delay,
// then calls an operation by name on a given object. Arguments go in a hash with the keys
// "time", "x", "y", "z", "isLocal", "delay", "easeType", "oncomplete", "oncompletetarget".
// The default ease is "easeOutExpo". A new move on an object replaces the move it is running.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/core/GameObject.h"

namespace kz::Tween {

using Value = std::variant<float, bool, std::string, GameObject*>;
using Hash = std::map<std::string, Value>;

void MoveTo(GameObject* target, const Hash& args);
void RotateTo(GameObject* target, const Hash& args);
// Stops every tween running on the object (no completion call).
void Stop(GameObject* target);
bool IsRunning(GameObject* target);
// Observer for the runner's trace: called when a move starts (target, destination, seconds).
void SetMoveObserver(std::function<void(GameObject*, Vector3, float)> observer);

}  // namespace kz::Tween
