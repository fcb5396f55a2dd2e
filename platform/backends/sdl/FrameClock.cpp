#include "platform/backends/sdl/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace kz::sdl {

int FrameClock::Plan::Milliseconds() const {
  if (!(seconds < kForever)) return -1;
  const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
  return ms >= 1e9 ? -1 : static_cast<int>(ms);
}

double FrameClock::Step(double now) {
  const double passed = now - last_;
  last_ = now;
  // After a sleep the frame covers all of it, so a timer the sleep waited for is due now.
  const double longest = std::max(kLongestStep, allowance_);
  allowance_ = 0;
  return std::clamp(passed, 0.001, longest);
}

FrameClock::Plan FrameClock::Next(double frameStart, double now, double idle, double budget) {
  Plan p;
  const double spent = now - frameStart;
  if (!(idle > budget)) {
    // Due within a frame: frames at the display's rate.
    p.seconds = std::max(0.0, budget - spent);
    return p;
  }
  p.sleep = true;
  if (!(idle < kForever)) {
    p.seconds = kForever;
    return p;
  }
  p.seconds = std::max(0.0, idle - spent);
  // The next frame may reach the due time even when the wake comes a little late.
  allowance_ = idle + budget;
  return p;
}

}  // namespace kz::sdl
