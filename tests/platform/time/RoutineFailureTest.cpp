// A routine that throws: the awaiting parent's handler sees it, however deep and whenever the
// child fails; an unhandled failure ends only the outermost routine, with a log line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

// The moments at which Child can throw. BeforeFirstWait fails while StartCoroutine is still on the
// stack; the others fail later, when the engine resumes the routine or polls its condition.
enum class FailAt { BeforeFirstWait, AfterOneFrame, AfterASecond, InAWaitCondition };

class Failer : public Component {
 public:
  std::vector<std::string> events;

  Routine Child(FailAt at) {
    if (at == FailAt::AfterOneFrame) co_await NextFrame();
    if (at == FailAt::AfterASecond) co_await Wait(1);
    // Here the exception comes out of the condition while the engine polls it, not out of the
    // routine's own body. It still has to surface at this co_await and travel up as the final
    // throw does.
    if (at == FailAt::InAWaitCondition)
      co_await WaitUntil([]() -> bool { throw std::runtime_error("child broke"); });
    throw std::runtime_error("child broke");
  }
  Routine Middle(FailAt at) {
    co_await Child(at);
    events.push_back("middle went on");  // never: the child's failure passes through here
  }
  Routine Parent(FailAt at, bool throughMiddle) {
    try {
      if (throughMiddle) co_await Middle(at);
      else co_await Child(at);
      events.push_back("parent went on");
    } catch (const std::exception& e) {
      events.push_back(std::string("caught ") + e.what() + " at frame " + std::to_string(Time::frameCount()));
    }
    // C++ forbids co_await inside a catch block, so this wait stands after it. It also shows that
    // a parent which caught a failure can still be suspended and resumed.
    co_await NextFrame();
    events.push_back("after handler");
  }
  Routine Unhandled() {
    co_await Child(FailAt::AfterOneFrame);
    events.push_back("parent went on");
  }
};
KZ_REGISTER(Failer, Component, t) {}

class RoutineFailureTest : public kztest::EngineTest {};

}  // namespace

TEST_F(RoutineFailureTest, ChildFailureReachesTheAwaitingParentsHandler) {
  struct Case {
    FailAt at;
    bool throughMiddle;
    long caughtFrame;  // the routine starts after frame 1 has run
  };
  // The parent starts in frame 1, so an immediate failure is caught at 1 and one after a single
  // frame at 2. Wait(1) lasts 60 frames, giving 1 + 60 = 61. Passing through Middle costs no extra
  // frame.
  const Case cases[] = {
      {FailAt::BeforeFirstWait, false, 1},  {FailAt::AfterOneFrame, false, 2}, {FailAt::AfterASecond, false, 61},
      {FailAt::InAWaitCondition, false, 2}, {FailAt::BeforeFirstWait, true, 1}, {FailAt::AfterOneFrame, true, 2},
      {FailAt::AfterASecond, true, 61},     {FailAt::InAWaitCondition, true, 2},
  };
  for (const Case& c : cases) {
    // Resetting the engine starts the frame count again, so the expected frames hold for each row.
    kz::Engine::Reset();
    GameObject* g = GameObject::Create("F");
    auto* f = g->AddComponent<Failer>();
    Engine::Tick();
    RoutineHandle h = f->StartCoroutine(f->Parent(c.at, c.throughMiddle));
    // 80 frames reach past the latest failure at 61 and the one frame the parent waits after its
    // handler.
    Engine::RunFrames(80);
    const std::string label = "at=" + std::to_string(static_cast<int>(c.at)) + " middle=" + std::to_string(c.throughMiddle);
    EXPECT_EQ(f->events, (std::vector<std::string>{"caught child broke at frame " + std::to_string(c.caughtFrame),
                                                    "after handler"}))
        << label;
    EXPECT_FALSE(f->IsRoutineRunning(h)) << label;
    // A failure that some parent caught is not a failed routine and must leave no log line.
    EXPECT_FALSE(log.Contains("Routine failed")) << label;
  }
}

TEST_F(RoutineFailureTest, UnhandledChildFailureEndsTheParentWithALogLine) {
  GameObject* g = GameObject::Create("F");
  auto* f = g->AddComponent<Failer>();
  RoutineHandle h = f->StartCoroutine(f->Unhandled());
  Engine::RunFrames(3);
  // The line after the co_await must not run, so no event is recorded even though the routine has
  // ended.
  EXPECT_TRUE(f->events.empty());
  EXPECT_FALSE(f->IsRoutineRunning(h));
  EXPECT_TRUE(log.Contains("Routine failed: child broke"));
}
