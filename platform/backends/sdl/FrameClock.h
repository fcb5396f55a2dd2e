#pragma once
// The window loop's timing, apart from SDL so it can be tested without a display. After each
// frame the loop asks Next() what to do: run the next frame after a pacing delay (something
// moves), or sleep until an event or the next due timer (nothing moves: no frame is drawn or
// presented and no CPU is spent). Before each frame Step() says how much time it advances.
#include <limits>

namespace kz::sdl {

class FrameClock {
 public:
  // A frame that follows another frame advances at most this much: a stall (a window drag, a
  // slow disk) must not make a running animation jump.
  static constexpr double kLongestStep = 0.1;
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  struct Plan {
    bool sleep = false;  // wait for an event, at most `seconds`; otherwise delay `seconds`, then a frame
    double seconds = 0;  // kForever: no timeout
    // The timeout in whole milliseconds, rounded up so a timer is due when the loop wakes;
    // -1 for none.
    int Milliseconds() const;
  };

  explicit FrameClock(double start) : last_(start) {}

  // The frame starting at `now`: the seconds it advances (at least 1 ms).
  double Step(double now);

  // After the frame that started at `frameStart` (the Step before) and ended at `now`.
  // `idle`: seconds after the frame's start until something is due (the engine's and the
  // window's own, 0 for at once, kForever for nothing). `budget`: one frame at the display's rate.
  Plan Next(double frameStart, double now, double idle, double budget);

 private:
  double last_;
  double allowance_ = 0;  // how far the next Step may reach: all of a planned sleep
};

}  // namespace kz::sdl
