#pragma once
// A pointing-hand cursor: at its creation it plays the state of its animator that is named
// after its direction.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kz {
class Animator;
}

enum class AnimarionDirection : int { RightTop = 0, RightBottom = 1, LeftBottom = 2, LeftTop = 3 };

class CursorAnimationController : public kz::Component {
 public:
  AnimarionDirection direction = AnimarionDirection::RightTop;
  kz::Ptr<kz::Animator> cursorAnimator;

  void Awake() override;

  // "RightTop", ...; "" for a value outside the enumeration.
  static const char* StateName(AnimarionDirection direction);
};
