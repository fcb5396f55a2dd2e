// The window loop's timing: frames at the display's rate while something moves, a sleep until
// the next due timer (or input) when nothing does, and a first frame after the sleep that
// brings the timer due. The loop below is the window's, on a clock the test moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backends/sdl/FrameClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "support/EngineFixture.h"

using namespace kz;
using kz::sdl::FrameClock;

namespace {

constexpr double kBudget = 1.0 / 60;

class Alarm : public Component {
 public:
  std::vector<double> rang;  // game time of each ring
  Routine Ring(double every, int times) {
    for (int i = 0; i < times; ++i) {
      co_await Wait(every);
      rang.push_back(Time::time());
    }
  }
};
KZ_REGISTER(Alarm, Component, t) {}

// The window's loop without a window: each frame costs `work` seconds; a sleep ends at its
// timeout (no input arrives). Returns the number of frames run until `until`.
int RunLoop(double until, double work = 0.002) {
  double now = 0;
  FrameClock clock(now);
  int frames = 0;
  while (now < until) {
    const double frameStart = now;
    Engine::Tick(clock.Step(frameStart));
    ++frames;
    now += work;
    const FrameClock::Plan plan = clock.Next(frameStart, now, Engine::IdleSeconds(), kBudget);
    if (plan.sleep && plan.Milliseconds() < 0) break;  // asleep until input that never comes
    now += plan.sleep ? plan.Milliseconds() / 1000.0 : plan.seconds;
  }
  return frames;
}

class FrameClockTest : public kztest::EngineTest {};

}  // namespace

TEST(FrameClockPlanTest, RunsFramesAtTheDisplayRateWhileSomethingIsDue) {
  FrameClock clock(10);
  EXPECT_DOUBLE_EQ(clock.Step(10.0), 0.001);  // the very first frame: the shortest step
  FrameClock::Plan p = clock.Next(10.0, 10.004, 0, kBudget);
  EXPECT_FALSE(p.sleep);
  EXPECT_NEAR(p.seconds, kBudget - 0.004, 1e-12);
  // A frame that overran its budget is followed at once.
  p = clock.Next(10.0, 10.05, 0, kBudget);
  EXPECT_FALSE(p.sleep);
  EXPECT_EQ(p.seconds, 0);
  // Due within the next frame counts as due.
  EXPECT_FALSE(clock.Next(10.0, 10.001, kBudget * 0.5, kBudget).sleep);
}

TEST(FrameClockPlanTest, SleepsUntilTheTimerOrForeverWhenNothingIsDue) {
  struct Case {
    double idle, spent;
    int ms;
  } cases[] = {{FrameClock::kForever, 0.003, -1}, {2.0, 0.003, 1997}, {0.5, 0.0, 500}, {0.0205, 0.0001, 21}};
  for (const Case& c : cases) {
    FrameClock clock(0);
    clock.Step(1.0);
    const FrameClock::Plan p = clock.Next(1.0, 1.0 + c.spent, c.idle, kBudget);
    EXPECT_TRUE(p.sleep) << c.idle;
    EXPECT_EQ(p.Milliseconds(), c.ms) << c.idle;
  }
}

TEST(FrameClockPlanTest, AStallIsCutShortButAPlannedSleepIsPlayedInFull) {
  FrameClock clock(0);
  clock.Step(0);
  // Frames back to back, then a 2 s stall (a window drag): the frame after it moves 0.1 s.
  clock.Next(0, 0.001, 0, kBudget);
  EXPECT_DOUBLE_EQ(clock.Step(2.0), FrameClock::kLongestStep);
  // A 3 s sleep for a timer, woken 4 ms late: the frame plays all of it.
  clock.Next(2.0, 2.002, 3.0, kBudget);
  EXPECT_NEAR(clock.Step(5.004), 3.004, 1e-9);
  // And the allowance is gone again after that frame.
  clock.Next(5.004, 5.006, 0, kBudget);
  EXPECT_DOUBLE_EQ(clock.Step(9.0), FrameClock::kLongestStep);
  // A sleep woken early by input plays only what passed.
  clock.Next(9.0, 9.001, 10.0, kBudget);
  EXPECT_NEAR(clock.Step(9.5), 0.5, 1e-9);
}

TEST_F(FrameClockTest, TheLoopSleepsBetweenTimersAndWakesEachOnTime) {
  Alarm* alarm = GameObject::Create("Alarm")->AddComponent<Alarm>();
  alarm->StartCoroutine(alarm->Ring(2.0, 3));
  const int frames = RunLoop(10.0);
  // Rung at 2, 4 and 6 s of game time, each in the first frame after its sleep (a frame late at
  // most: the wait counts from the frame it began in).
  ASSERT_EQ(alarm->rang.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(alarm->rang[i], 2.0 * (i + 1) - 1e-6) << i;
    EXPECT_LT(alarm->rang[i], 2.0 * (i + 1) + 2 * kBudget + 0.01) << i;
  }
  // Three rings in 6 s, at 60 frames a second, would have been 360 frames.
  EXPECT_LT(frames, 20);
}

TEST_F(FrameClockTest, AMoveRunsFrameByFrameAndTheLoopSleepsWhenItArrives) {
  GameObject* mover = GameObject::Create("Mover");
  Tween::MoveTo(mover, {{"x", 300.f}, {"time", 1.f}, {"delay", 0.f}});
  const int frames = RunLoop(30.0);
  EXPECT_FLOAT_EQ(mover->transform().position().x, 300);
  // One second of frames at the display's rate, then asleep for good.
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 65);
  EXPECT_EQ(Engine::IdleSeconds(), FrameClock::kForever);
}
