#pragma once
// Receivers of the animation fixtures' events ("AnimMark", "AnimHit", "AnimTick"): they record
// what fired, when and in which state. Registered once for the whole test binary, since the
// controller reader checks every event's operation against the registered types.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"

namespace kztest {

struct FiredEvent {
  std::string op;
  std::string arg;
  long frame = 0;
  std::string state;  // the animator's state when it fired
  bool operator==(const FiredEvent&) const = default;
};

class AnimProbe : public kz::Component {
 public:
  static std::vector<FiredEvent>& fired();

  // When an "AnimMark" with this argument arrives, play `playState` (or destroy the object).
  std::string reactTo;
  std::string playState;
  bool destroyInstead = false;

  void AnimMark(const std::string& arg);
  void AnimHit(int value);
  void AnimTick();

 private:
  void Record(const std::string& op, const std::string& arg);
};

// Sits beside the probe without any of its operations.
class AnimBystander : public kz::Component {};

}  // namespace kztest
