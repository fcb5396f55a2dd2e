#pragma once
// Turns what a desktop window manager says (minimised, focus) into what a phone would have said,
// in a phone's order: to the background pause(true) then focus(false); back, focus(true) then
// pause(false). Window managers report minimise and focus loss in either order, so a plain focus
// loss is passed on only once it has lasted kFocusSettle seconds without the window going down.
#include <functional>

namespace kz::sdl {

class WindowLifecycle {
 public:
  static constexpr double kFocusSettle = 0.25;
  enum class Note { Pause, Focus };
  // Receives each notification; the window sends them to the engine (and the trace).
  using Sink = std::function<void(Note, bool)>;

  explicit WindowLifecycle(Sink sink) : sink_(std::move(sink)) {}

  void Minimised(bool minimised) { minimised_ = minimised; }
  void Focus(bool focused, double now);
  // Delivers what is due at `now` (seconds, any steady clock). True when the application went to
  // or came back from the background.
  bool Update(double now);
  bool background() const { return reportedPaused_; }
  // Seconds from `now` until Update has something to deliver without a new report: a focus
  // loss still settling; infinity when nothing is pending. A sleeping loop wakes for it.
  double SecondsUntilDue(double now) const;

 private:
  Sink sink_;
  bool minimised_ = false, hasFocus_ = false;
  bool reportedPaused_ = false, reportedFocused_ = false;
  double lostAt_ = 0;
};

}  // namespace kz::sdl
