/*
 * Packs the arguments of a move or a turn into the keyed hash the tween facility takes, then
 * starts the tween on the target. The keys are plain strings, so the compiler does not catch a
 * misspelled one.
 */
#include "game/scenes/TweenHelper.h"

#include "platform/log/Log.h"

kz::Tween::Hash TweenHelper::MoveToHash(kz::Vector3 to, float time, const std::string& onComplete,
                                        kz::GameObject* onCompleteTarget, bool isLocal, float delay) {
  kz::Tween::Hash hash;
  hash["time"] = time;
  hash["x"] = to.x;
  hash["y"] = to.y;
  hash["z"] = to.z;
  hash["isLocal"] = isLocal;
  hash["delay"] = delay;
  // The completion keys are left out when not wanted, not stored empty or null. Each is tested on
  // its own.
  if (!onComplete.empty()) hash["oncomplete"] = onComplete;
  if (onCompleteTarget) hash["oncompletetarget"] = onCompleteTarget;
  return hash;
}

kz::Tween::Hash TweenHelper::RotateToHash(kz::Vector3 to, float time, bool isLocal, const std::string& easeType,
                                          float delay) {
  kz::Tween::Hash hash;
  hash["time"] = time;
  // Only turns carry an ease type; a move leaves its curve to the facility.
  hash["easeType"] = easeType;
  hash["x"] = to.x;
  hash["y"] = to.y;
  hash["z"] = to.z;
  hash["isLocal"] = isLocal;
  hash["delay"] = delay;
  return hash;
}

void TweenHelper::MoveTo(kz::GameObject* target, kz::Vector3 to, float time, const std::string& onComplete,
                         kz::GameObject* onCompleteTarget, bool isLocal, float delay) {
  // No tween starts without a target, so `onComplete` is not called either.
  if (!target) {
    kz::Debug::LogWarning("TweenHelper.MoveTo: no target");
    return;
  }
  kz::Tween::MoveTo(target, MoveToHash(to, time, onComplete, onCompleteTarget, isLocal, delay));
}

void TweenHelper::RotateTo(kz::GameObject* target, kz::Vector3 to, float time, bool isLocal,
                           const std::string& easeType, float delay) {
  if (!target) {
    kz::Debug::LogWarning("TweenHelper.RotateTo: no target");
    return;
  }
  kz::Tween::RotateTo(target, RotateToHash(to, time, isLocal, easeType, delay));
}
