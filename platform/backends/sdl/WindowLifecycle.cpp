/*
 * Minimised and Focus only record reports; Update compares them with what was last sent and passes
 * the difference to the sink. SecondsUntilDue mirrors Update's branches, so the two must change
 * together.
 */
#include "platform/backends/sdl/WindowLifecycle.h"

#include <algorithm>
#include <limits>

namespace kz::sdl {

void WindowLifecycle::Focus(bool focused, double now) {
  // Stamps only the step from focused to unfocused: a loss at 10.0 reported again at 10.2 still
  // falls due at 10.25.
  if (!focused && hasFocus_) lostAt_ = now;
  hasFocus_ = focused;
}

bool WindowLifecycle::Update(double now) {
  if (minimised_ && !reportedPaused_) {
    reportedPaused_ = true;
    sink_(Note::Pause, true);
    if (reportedFocused_) {
      reportedFocused_ = false;
      sink_(Note::Focus, false);
    }
    return true;
  }
  if (!minimised_ && reportedPaused_) {
    // Back from the background always brings focus, whatever the window manager says next.
    reportedFocused_ = true;
    sink_(Note::Focus, true);
    reportedPaused_ = false;
    sink_(Note::Pause, false);
    // Restarts the settling time, so the focus just sent is not withdrawn at once while hasFocus_
    // is still false.
    lostAt_ = now;
    return true;
  }
  if (minimised_) return false;
  if (hasFocus_ && !reportedFocused_) {
    reportedFocused_ = true;
    sink_(Note::Focus, true);
  } else if (!hasFocus_ && reportedFocused_ && now - lostAt_ >= kFocusSettle) {
    reportedFocused_ = false;
    sink_(Note::Focus, false);
  }
  return false;
}

double WindowLifecycle::SecondsUntilDue(double now) const {
  if (minimised_ != reportedPaused_) return 0;
  if (minimised_) return std::numeric_limits<double>::infinity();
  if (hasFocus_ && !reportedFocused_) return 0;
  if (!hasFocus_ && reportedFocused_) return std::max(0.0, lostAt_ + kFocusSettle - now);
  return std::numeric_limits<double>::infinity();
}

}  // namespace kz::sdl
