// What a real-time loop may sleep on: Engine::IdleSeconds says 0 while anything moves or waits
// a frame, the time left until the earliest timed routine otherwise, and infinity when only
// input can change anything.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "platform/anim/Animator.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

class Sleeper : public Component {
 public:
  bool woke = false;
  long wokeFrame = -1;
  Routine Nap(double seconds) {
    co_await Wait(seconds);
    woke = true;
    wokeFrame = Time::frameCount();
  }
  Routine Outer(double seconds) { co_await Nap(seconds); }
  Routine Frame() { co_await NextFrame(); }
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
  }
};
KZ_REGISTER(Sleeper, Component, t) {}

class IdleFramesTest : public kztest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::SetTimeScale(1);
    Engine::Tick();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    MainThread::SetWakeHook(nullptr);
    EngineTest::TearDown();
  }
};

Sleeper* NewSleeper() { return GameObject::Create("Sleeper")->AddComponent<Sleeper>(); }

}  // namespace

TEST_F(IdleFramesTest, NothingScheduledMeansSleepUntilInput) {
  GameObject::Create("Still");
  Engine::Tick();
  EXPECT_EQ(Engine::IdleSeconds(), kForever);
}

TEST_F(IdleFramesTest, ATimedRoutineSetsTheWakeInRealSecondsAtEveryTimeScale) {
  struct Case {
    float scale;
    double expected;  // after one frame of 1/60 s
  } cases[] = {{1, 2 - 1.0 / 60}, {0.5f, 2 * (2 - 0.5 / 60)}, {2, (2 - 2.0 / 60) / 2}, {0, kForever}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Engine::Reset();
    Engine::Tick();
    Time::SetTimeScale(c.scale);
    Sleeper* s = NewSleeper();
    s->StartCoroutine(s->Outer(2));  // the wait is the child's: found through the chain
    // The frame it started in still owes it a frame.
    EXPECT_EQ(Engine::IdleSeconds(), 0);
    Engine::Tick();
    if (c.expected == kForever) EXPECT_EQ(Engine::IdleSeconds(), kForever);
    else EXPECT_NEAR(Engine::IdleSeconds(), c.expected, 1e-5);
  }
}

TEST_F(IdleFramesTest, TheEarliestOfSeveralTimersWins) {
  Sleeper* a = NewSleeper();
  Sleeper* b = NewSleeper();
  a->StartCoroutine(a->Nap(5));
  b->StartCoroutine(b->Nap(1.5));
  Engine::Tick();
  EXPECT_NEAR(Engine::IdleSeconds(), 1.5 - 1.0 / 60, 1e-5);
  // A stopped routine does not wake anyone.
  Object::Destroy(b->gameObject());
  Engine::Tick();
  EXPECT_NEAR(Engine::IdleSeconds(), 5 - 2.0 / 60, 1e-5);
}

TEST_F(IdleFramesTest, FrameWaitsConditionsTweensAndPendingWorkNeedTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void()> start;
    bool lasts;  // still due after a frame has run
  };
  static bool never = false;
  const Case cases[] = {
      {"next frame", [] { auto* s = NewSleeper(); s->StartCoroutine(s->Frame()); }, false},
      {"condition", [] { auto* s = NewSleeper(); s->StartCoroutine(s->Until(&never)); }, true},
      {"tween", [] {
         Tween::MoveTo(GameObject::Create("Mover"), {{"x", 100.f}, {"time", 1.f}, {"delay", 0.f}});
       }, true},
      {"tween in its delay", [] {
         Tween::MoveTo(GameObject::Create("Mover"), {{"x", 100.f}, {"time", 1.f}, {"delay", 3.f}});
       }, true},
      {"posted work", [] { MainThread::Post([] {}); }, false},
      {"scene load", [] { SceneManager::LoadSceneAsync("Small"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    Engine::Tick();
    c.start();
    EXPECT_EQ(Engine::IdleSeconds(), 0);
    Engine::Tick();
    EXPECT_EQ(Engine::IdleSeconds(), c.lasts ? 0 : std::numeric_limits<double>::infinity());
  }
}

TEST_F(IdleFramesTest, ATweenThatArrivedLetsTheLoopSleep) {
  GameObject* mover = GameObject::Create("Mover");
  Tween::MoveTo(mover, {{"x", 100.f}, {"time", 0.5f}, {"delay", 0.f}});
  int frames = 0;
  while (Engine::IdleSeconds() == 0 && frames < 600) {
    Engine::Tick();
    ++frames;
  }
  EXPECT_EQ(Engine::IdleSeconds(), kForever);
  EXPECT_FLOAT_EQ(mover->transform().position().x, 100);
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
}

TEST_F(IdleFramesTest, ARequestedFrameLastsOneFrame) {
  Engine::RequestFrame();
  EXPECT_EQ(Engine::IdleSeconds(), 0);
  Engine::Tick();
  EXPECT_EQ(Engine::IdleSeconds(), kForever);
}

TEST_F(IdleFramesTest, PostingFromAnotherThreadCallsTheWakeHook) {
  int wakes = 0;
  MainThread::SetWakeHook([&] { ++wakes; });
  std::thread([] { MainThread::Post([] {}); }).join();
  EXPECT_EQ(wakes, 1);
  MainThread::SetWakeHook(nullptr);
  MainThread::Post([] {});
  EXPECT_EQ(wakes, 1);
  MainThread::Drain();
}

TEST_F(IdleFramesTest, AnimatorsAreStillOnlyWhenTheirStateHasSettled) {
  auto* a = Instantiate(Resources::Load<Prefab>("Animations/Templates/Dancer"))->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  auto settle = [&](const char* why) {
    int frames = 0;
    while (Engine::IdleSeconds() == 0 && frames < 600) {
      Engine::Tick();
      ++frames;
    }
    EXPECT_LT(frames, 600) << why;
    return frames;
  };
  // "Idle" loops a clip that holds one pose and calls nothing.
  settle("entering Idle");
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->IsStill());
  // "Spin" loops a turn: never still.
  a->Play("Spin");
  for (int i = 0; i < 90; ++i) Engine::Tick();
  EXPECT_EQ(Engine::IdleSeconds(), 0);
  EXPECT_FALSE(a->IsStill());
  // A parameter that takes a transition: React1 plays half a second, then Done by its exit time.
  a->Play("Idle");
  Engine::Tick();
  a->SetInteger("Action", 1);
  EXPECT_EQ(Engine::IdleSeconds(), 0);
  const int frames = settle("React1 to Done");
  EXPECT_EQ(a->currentState(), "Done");
  EXPECT_GE(frames, 30);
  // A still animator at a time scale of 0 holds, and so does one that moves.
  a->Play("Spin");
  Time::SetTimeScale(0);
  Engine::Tick();
  EXPECT_EQ(Engine::IdleSeconds(), kForever);
}
