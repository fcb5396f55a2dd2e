#pragma once
// Routines: C++20 coroutines that wait in game time. A component starts them with
// StartCoroutine; they die with it (and when its object is deactivated). Inside one:
//   co_await Wait(1.0f);        // resumes in the first frame at least 1 s of game time later
//   co_await NextFrame();       // resumes next frame
//   co_await EndOfFrame();      // resumes after this frame's drawing
//   co_await WaitUntil(pred);   // resumes in the first frame where pred() holds (or throws:
//                               // then the exception is thrown here)
//   co_await OtherRoutine();    // runs it at once and resumes when it has finished; what it
//                               // throws is rethrown here, for the caller's own try/catch
// Killing a routine destroys its frame, so RAII guards in it run (see ScopeGuard).
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace kz {

class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double startTime = 0;
    double seconds = 0;
    long startFrame = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;
    std::exception_ptr waitError;  // thrown by a WaitUntil predicate, rethrown at that co_await

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

  // Runs the routine until it waits. Returns true when it has finished. Rethrows what it threw.
  bool Begin();
  // Called once per frame (or at the end of the frame): resumes it when its wait is over.
  bool Step(bool endOfFrame);
  // Seconds of game time until the wait it is in (its innermost child's) is over: 0 when it
  // waits a frame, the end of a frame or a condition, which are checked every frame; what is
  // left of a Wait(s) otherwise. The window sleeps on this when nothing else moves.
  double SecondsUntilDue() const;

  // `co_await Sub()` inside a routine.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  static bool StepHandle(Handle h, bool endOfFrame);
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume();
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct WaitAwaiter {
  Routine::WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  Routine::Handle waiting{};
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const;
};

// Waits `seconds` of game time (scaled: a time scale of 0 holds it).
WaitAwaiter Wait(double seconds);
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Runs a callable when it goes out of scope, also when the routine holding it is killed.
class ScopeGuard {
 public:
  explicit ScopeGuard(std::function<void()> f) : f_(std::move(f)) {}
  ~ScopeGuard() {
    if (f_) f_();
  }
  void Dismiss() { f_ = nullptr; }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  std::function<void()> f_;
};

}  // namespace kz
