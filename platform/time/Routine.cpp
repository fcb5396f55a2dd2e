#include "platform/time/Routine.h"

#include "platform/time/Time.h"

namespace kz {
namespace {
// Game time runs in steps of 1/60 s that do not add up exactly in binary; a wait that is due
// "now" must not slip a frame because of the last bit.
constexpr double kTimeSlack = 1e-6;

bool WaitOver(Routine::promise_type& p, bool endOfFrame) {
  using K = Routine::WaitKind;
  switch (p.wait) {
    case K::None: return !endOfFrame;
    case K::EndOfFrame: return endOfFrame;
    case K::NextFrame: return !endOfFrame && Time::frameCount() > p.startFrame;
    case K::Seconds:
      return !endOfFrame && Time::frameCount() > p.startFrame &&
             Time::time() - p.startTime + kTimeSlack >= p.seconds;
    case K::Until: return !endOfFrame && Time::frameCount() > p.startFrame && (!p.until || p.until());
    case K::Child: return false;
  }
  return false;
}
}  // namespace

bool Routine::Begin() {
  if (!h_) return true;
  h_.resume();
  if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
  return h_.done();
}

bool Routine::Step(bool endOfFrame) {
  if (!h_) return true;
  const bool finished = StepHandle(h_, endOfFrame);
  if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
  return finished;
}

double Routine::SecondsUntilDue() const {
  if (!h_ || h_.done()) return 0;
  Handle h = h_;
  // Bounded: a chain of nested routines is short, and a broken link must not hang the loop.
  for (int depth = 0; depth < 1000 && h.promise().wait == WaitKind::Child && h.promise().child && !h.promise().child.done();
       ++depth)
    h = h.promise().child;
  const auto& p = h.promise();
  if (p.wait != WaitKind::Seconds || Time::frameCount() <= p.startFrame) return 0;
  const double left = p.startTime + p.seconds - Time::time() - kTimeSlack;
  return left > 0 ? left : 0;
}

// A child's failure stays in its promise: the parent resumes and its co_await rethrows it, so
// the parent's own handler sees it. Only the outermost routine's failure leaves Step.
bool Routine::StepHandle(Handle h, bool endOfFrame) {
  if (h.done()) return true;
  auto& p = h.promise();
  if (p.wait == WaitKind::Child) {
    if (p.child && !StepHandle(p.child, endOfFrame)) return false;
    // The child has finished (or failed): the parent goes on in the same frame.
  } else {
    bool over = false;
    try {
      over = WaitOver(p, endOfFrame);
    } catch (...) {
      // A predicate that throws ends the wait; the routine meets the exception at its co_await.
      p.waitError = std::current_exception();
      over = true;
    }
    if (!over) return false;
  }
  p.wait = WaitKind::None;
  p.until = nullptr;
  p.child = {};
  h.resume();
  return h.done();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  // The child runs at once, as far as its first wait, like a routine started directly.
  // A failure before its first wait is rethrown by await_resume, in the parent.
  child.h_.resume();
  if (child.h_.done()) return false;
  auto& p = parent.promise();
  p.wait = WaitKind::Child;
  p.child = child.h_;
  return true;
}

void Routine::ChildAwaiter::await_resume() {
  if (child.valid() && child.h_.promise().error)
    std::rethrow_exception(std::exchange(child.h_.promise().error, nullptr));
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  waiting = h;
  auto& p = h.promise();
  p.wait = kind;
  p.seconds = seconds;
  p.startTime = Time::time();
  p.startFrame = Time::frameCount();
  p.until = until;
}

void WaitAwaiter::await_resume() const {
  if (waiting && waiting.promise().waitError) std::rethrow_exception(std::exchange(waiting.promise().waitError, nullptr));
}

WaitAwaiter Wait(double seconds) { return {Routine::WaitKind::Seconds, seconds, {}}; }
WaitAwaiter NextFrame() { return {Routine::WaitKind::NextFrame, 0, {}}; }
WaitAwaiter EndOfFrame() { return {Routine::WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {Routine::WaitKind::Until, 0, std::move(predicate)};
}

}  // namespace kz
