#pragma once
// Timed moves and turns through the tween facility. Every caller in the game passes
// isLocal = true and delay = 0.
#include <functional>  // Tween.h needs it
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/time/Tween.h"

class TweenHelper {
 public:
  // Moves `target` to `to` over `time` seconds after `delay`; at the end calls the operation
  // `onComplete` (when not empty) on `onCompleteTarget` (when given).
  static void MoveTo(kz::GameObject* target, kz::Vector3 to, float time, const std::string& onComplete = "",
                     kz::GameObject* onCompleteTarget = nullptr, bool isLocal = true, float delay = 0);
  static void RotateTo(kz::GameObject* target, kz::Vector3 to, float time, bool isLocal, const std::string& easeType,
                       float delay);

  // The argument sets handed to the facility.
  static kz::Tween::Hash MoveToHash(kz::Vector3 to, float time, const std::string& onComplete,
                                    kz::GameObject* onCompleteTarget, bool isLocal, float delay);
  static kz::Tween::Hash RotateToHash(kz::Vector3 to, float time, bool isLocal, const std::string& easeType,
                                      float delay);
};
