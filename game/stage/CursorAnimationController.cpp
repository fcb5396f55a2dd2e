/*
 * Turns the configured direction into an animator state name and plays that state when the
 * component awakes. A later change of direction does not move the cursor by itself, because only
 * Awake starts a state.
 */
#include "game/stage/CursorAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

KZ_ENUM(AnimarionDirection, {{"RightTop", 0}, {"RightBottom", 1}, {"LeftBottom", 2}, {"LeftTop", 3}});

const char* CursorAnimationController::StateName(AnimarionDirection direction) {
  switch (direction) {
    case AnimarionDirection::RightTop: return "RightTop";
    case AnimarionDirection::RightBottom: return "RightBottom";
    case AnimarionDirection::LeftBottom: return "LeftBottom";
    case AnimarionDirection::LeftTop: return "LeftTop";
  }
  return "";
}

void CursorAnimationController::Awake() {
  const char* state = StateName(direction);
  // A direction outside the enumeration gives an empty name, and then no state is played.
  if (*state && cursorAnimator) cursorAnimator->Play(state);
}

KZ_REGISTER(CursorAnimationController, kz::Component, t) {
  t.Field("direction", &CursorAnimationController::direction);
  t.Field("cursorAnimator", &CursorAnimationController::cursorAnimator);
}
