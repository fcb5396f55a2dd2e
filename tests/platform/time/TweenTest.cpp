/*
 * Checks tweens frame by frame, with 60 frames to the second, so that a duration turns into an
 * exact frame number. A test builds an argument hash, starts a move or rotation, runs a counted
 * number of frames and compares the transform. Completions are sent by operation name to the
 * components of a target object, where a receiver counts them and notes the frame. Tests that loop
 * over cases reset the engine for each, since the frame count, the time scale and the tweens are
 * shared state.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

class TweenReceiver : public Component {
 public:
  int arrived = 0, second = 0;
  std::vector<long> arrivedFrames;
  void Arrived() {
    ++arrived;
    arrivedFrames.push_back(Time::frameCount());
  }
  // Counted apart from Arrived, so a test can tell which of two moves reported its completion.
  void Second() { ++second; }
};
// A completion is given as a string, so a method can be reached only under the name registered
// here.
KZ_REGISTER(TweenReceiver, Component, t) {
  t.Op("Arrived", &TweenReceiver::Arrived);
  t.Op("Second", &TweenReceiver::Second);
}

// Starts a move and waits as long as it takes, as the game's sequences do.
class TweenUser : public Component {
 public:
  Vector3 seen;
  long seenFrame = -1;
  // The hash is taken by value because a coroutine can outlive the caller's variables. The move
  // starts before the first wait, so the tween and the wait count from the same moment.
  Routine MoveAndWait(Tween::Hash args, float seconds) {
    Tween::MoveTo(gameObject(), args);
    co_await Wait(seconds);
    // Sees the target only if tweens advance before waiting routines resume within a frame. In the
    // other order the position would be one frame short.
    seen = transform().localPosition;
    seenFrame = Time::frameCount();
  }
};
KZ_REGISTER(TweenUser, Component, t) {}

// The shared base of most moves here. It names no ease, so the default applies unless a test adds
// easeType.
Tween::Hash LocalMove(float x, float y, float z, float time) {
  return {{"x", x}, {"y", y}, {"z", z}, {"time", time}, {"isLocal", true}, {"delay", 0.f}};
}

class TweenTest : public kztest::EngineTest {
 protected:
  // The observer is static, and a test installs a lambda that refers to its own local vector. Left
  // in place, it would write to a dead variable on the next move.
  void TearDown() override {
    Tween::SetMoveObserver(nullptr);
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(TweenTest, ReachesItsTargetAtItsTimeAndCallsItsCompletionOnce) {
  GameObject* mover = GameObject::Create("Mover");
  auto* user = mover->AddComponent<TweenUser>();
  GameObject* listener = GameObject::Create("Listener");
  auto* r1 = listener->AddComponent<TweenReceiver>();
  listener->AddComponent<CanvasGroup>();  // no such operation: no complaint
  // A second receiver of the same type shows that the completion goes to every component with the
  // operation, not just to the first one found.
  auto* r2 = listener->AddComponent<TweenReceiver>();
  std::vector<std::tuple<GameObject*, Vector3, float>> moves;
  Tween::SetMoveObserver([&](GameObject* g, Vector3 to, float t) { moves.emplace_back(g, to, t); });

  Tween::Hash args = LocalMove(100, 50, 0, 0.8f);
  args["oncomplete"] = std::string("Arrived");
  args["oncompletetarget"] = listener;
  user->StartCoroutine(user->MoveAndWait(args, 0.8f));
  // No frame has run yet: the routine ran up to its wait inside StartCoroutine, so the move was
  // already reported. The check also guards the indexing below.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::get<0>(moves[0]), mover);
  EXPECT_EQ(std::get<1>(moves[0]), (Vector3{100, 50, 0}));
  EXPECT_FLOAT_EQ(std::get<2>(moves[0]), 0.8f);

  // 0.8 s is 48 frames, so this stops one short. The curve 1 - 2^(-10t) at t = 47/48 gives about
  // 99.9 of 100: close to the target, but not on it.
  Engine::RunFrames(47);
  EXPECT_NE(mover->transform().localPosition, (Vector3{100, 50, 0}));
  EXPECT_GT(mover->transform().localPosition.x, 90.f);  // the default ease, easeOutExpo, is nearly there
  EXPECT_TRUE(Tween::IsRunning(mover));
  EXPECT_EQ(r1->arrived, 0);
  Engine::Tick();  // frame 48 = 0.8 s
  EXPECT_EQ(mover->transform().localPosition, (Vector3{100, 50, 0}));
  EXPECT_FALSE(Tween::IsRunning(mover));
  // The routine that waited as long as the move finds it arrived, in the same frame.
  EXPECT_EQ(user->seenFrame, 48);
  EXPECT_EQ(user->seen, (Vector3{100, 50, 0}));
  // A further second shows that the completion is not sent again.
  Engine::RunFrames(60);
  EXPECT_EQ(r1->arrivedFrames, (std::vector<long>{48}));
  EXPECT_EQ(r2->arrivedFrames, (std::vector<long>{48}));
  EXPECT_FALSE(log.Contains("No operation")) << ::testing::PrintToString(log.Lines());
}

TEST_F(TweenTest, CompletionGoesToTheMovedObjectByDefault) {
  GameObject* mover = GameObject::Create("Mover");
  auto* r = mover->AddComponent<TweenReceiver>();
  Tween::Hash args = LocalMove(10, 0, 0, 0.1f);
  args["oncomplete"] = std::string("Arrived");
  Tween::MoveTo(mover, args);
  Engine::RunFrames(30);
  EXPECT_EQ(r->arrived, 1);
  // An operation nobody has is worth a warning, not silence.
  args["oncomplete"] = std::string("Nobody");
  Tween::MoveTo(mover, args);
  Engine::RunFrames(30);
  EXPECT_TRUE(log.Contains("has the operation Nobody"));
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneWithoutItsCompletion) {
  GameObject* mover = GameObject::Create("Mover");
  auto* r = mover->AddComponent<TweenReceiver>();
  Tween::Hash first = LocalMove(100, 100, 0, 1);
  first["oncomplete"] = std::string("Arrived");
  Tween::MoveTo(mover, first);
  // Runs beside the first move and outlasts the moment it is replaced. If a new move cancelled
  // every tween on the object, the angle would stop near 15 degrees, 10 of 60 frames, and not
  // reach 90.
  Tween::RotateTo(mover, {{"z", 90.f}, {"time", 1.f}, {"isLocal", true}, {"easeType", std::string("linear")}});
  Engine::RunFrames(10);
  Tween::Hash second = LocalMove(-40, 0, 0, 0.5f);
  second["oncomplete"] = std::string("Second");
  Tween::MoveTo(mover, second);
  // Long enough for the first move to have finished as well, so a count of zero means it was
  // dropped and not merely late.
  Engine::RunFrames(120);
  EXPECT_EQ(r->arrived, 0);
  EXPECT_EQ(r->second, 1);
  EXPECT_EQ(mover->transform().localPosition, (Vector3{-40, 0, 0}));
  // A move does not replace a rotation.
  EXPECT_EQ(mover->transform().localEulerAngles.z, 90.f);
}

TEST_F(TweenTest, EasesFollowTheirCurves) {
  struct Row {
    const char* ease;  // nullptr: the default
    float atHalf;      // x at half time of a move from 0 to 1000
  };
  // Each value is 1000 times the curve at t = 0.5: easeInQuad gives 0.5 * 0.5 = 0.25, so 250, and
  // easeInExpo gives 2^-5 = 0.03125, so 31.25. The back, elastic and spring rows go below 0 or
  // above 1000, so the result must not be clamped on the way. The last row names an unknown ease,
  // which falls back to the default curve with a warning.
  const Row rows[] = {
      {"linear", 500},         {"easeInQuad", 250},       {"easeOutQuad", 750},     {"easeInOutQuad", 500},
      {"easeInCubic", 125},    {"easeOutCubic", 875},     {"easeInExpo", 31.25f},   {"easeOutExpo", 968.75f},
      {"easeInOutExpo", 500},  {"easeInSine", 292.8932f}, {"easeOutCirc", 866.0254f}, {"easeOutBack", 1087.6975f},
      {"easeInBack", -87.6975f}, {"easeOutBounce", 765.625f}, {"easeOutElastic", 1015.625f}, {"spring", 1051.0158f},
      {nullptr, 968.75f},      {"easeSideways", 968.75f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ease ? r.ease : "(default)");
    Engine::Reset();
    // The log is emptied for each row, so a warning can only belong to the ease being tested.
    log.Clear();
    GameObject* g = GameObject::Create("Eased");
    Tween::Hash args = LocalMove(1000, 0, 0, 1);
    if (r.ease) args["easeType"] = std::string(r.ease);
    Tween::MoveTo(g, args);
    Engine::RunFrames(30);
    EXPECT_NEAR(g->transform().localPosition.x, r.atHalf, 0.05);
    Engine::RunFrames(30);
    EXPECT_EQ(g->transform().localPosition.x, 1000.f);  // every curve ends exactly on the target
    // The null test comes first because building a std::string from a null pointer is undefined.
    EXPECT_EQ(log.Contains("unknown easeType"), r.ease && std::string(r.ease) == "easeSideways");
  }
}

TEST_F(TweenTest, MovesInLocalOrWorldCoordinates) {
  for (bool isLocal : {true, false}) {
    SCOPED_TRACE(isLocal ? "local" : "world");
    Engine::Reset();
    GameObject* parent = GameObject::Create("Parent");
    // Shift, turn and scale together keep the two spaces well apart. The local point (30, -20) is
    // doubled to (60, -40), turned and shifted by (100, 50), so a tween that used the wrong space
    // could not pass by chance.
    parent->transform().localPosition = {100, 50, 0};
    parent->transform().localEulerAngles = {0, 0, 90};
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("Child", parent);
    Tween::MoveTo(child, {{"x", 30.f}, {"y", -20.f}, {"time", 0.5f}, {"isLocal", isLocal}});
    Engine::RunFrames(30);
    Vector3 local = child->transform().localPosition, world = child->transform().position();
    Vector3 moved = isLocal ? local : world, other = isLocal ? world : local;
    EXPECT_NEAR(moved.x, 30, 1e-3);
    EXPECT_NEAR(moved.y, -20, 1e-3);
    EXPECT_GT(std::abs(other.x - 30) + std::abs(other.y + 20), 1.f);  // the other space differs
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndMissingAxesKeepTheirValue) {
  GameObject* g = GameObject::Create("Late");
  g->transform().localPosition = {5, 7, 9};
  // The delay takes 30 frames and the move 30 more. Halfway through the move, after 45 frames, x
  // is 5 + 100 * 0.5 = 55. The hash has no y or z, so these stay at 7 and 9.
  Tween::MoveTo(g, {{"x", 105.f}, {"time", 0.5f}, {"delay", 0.5f}, {"isLocal", true},
                    {"easeType", std::string("linear")}});
  Engine::RunFrames(30);
  EXPECT_EQ(g->transform().localPosition, (Vector3{5, 7, 9}));
  Engine::RunFrames(15);
  EXPECT_NEAR(g->transform().localPosition.x, 55, 1e-3);
  Engine::RunFrames(15);
  EXPECT_EQ(g->transform().localPosition, (Vector3{105, 7, 9}));
}

TEST_F(TweenTest, ATweenDiesWithItsObjectAndStopEndsItSilently) {
  GameObject* listener = GameObject::Create("Listener");
  auto* r = listener->AddComponent<TweenReceiver>();
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* stopped = GameObject::Create("Stopped");
  for (GameObject* g : {doomed, stopped}) {
    Tween::Hash args = LocalMove(100, 0, 0, 0.5f);
    args["oncomplete"] = std::string("Arrived");
    // Both moves report to an object that stays alive, so a count of zero means that no completion
    // was sent, not that its receiver was gone.
    args["oncompletetarget"] = listener;
    Tween::MoveTo(g, args);
  }
  Engine::RunFrames(10);
  Object::Destroy(doomed);
  Tween::Stop(stopped);
  EXPECT_FALSE(Tween::IsRunning(stopped));
  // Read after Stop: the object has to stay where it was stopped and not jump to the target.
  float x = stopped->transform().localPosition.x;
  Engine::RunFrames(60);
  EXPECT_EQ(r->arrived, 0);
  EXPECT_EQ(stopped->transform().localPosition.x, x);
}

TEST_F(TweenTest, TimeScaleZeroOrAHiddenObjectHoldsATween) {
  for (bool byTimeScale : {true, false}) {
    SCOPED_TRACE(byTimeScale ? "time scale 0" : "hidden");
    Engine::Reset();
    GameObject* g = GameObject::Create("Held");
    auto* r = g->AddComponent<TweenReceiver>();
    Tween::Hash args = LocalMove(100, 0, 0, 0.5f);
    args["oncomplete"] = std::string("Arrived");
    Tween::MoveTo(g, args);
    Engine::RunFrames(10);
    float x = g->transform().localPosition.x;
    if (byTimeScale) Time::SetTimeScale(0);
    else g->SetActive(false);
    // Far more than the 20 frames the move still needs, so a tween that kept running would have
    // arrived.
    Engine::RunFrames(100);
    EXPECT_EQ(g->transform().localPosition.x, x);
    if (byTimeScale) Time::SetTimeScale(1);
    else g->SetActive(true);
    Engine::RunFrames(19);
    EXPECT_EQ(r->arrived, 0);
    Engine::Tick();  // 20 more frames make the 0.5 s
    // 10 frames before the hold, 100 held and 20 after it make 130. The frame count goes on during
    // the hold while the tween's own time stands still.
    EXPECT_EQ(r->arrivedFrames, (std::vector<long>{130}));
  }
}

TEST_F(TweenTest, RotateToTurnsTheShortWayAndEndsOnTheTarget) {
  GameObject* g = GameObject::Create("Dial");
  g->transform().localEulerAngles = {0, 0, 350};
  Tween::RotateTo(g, {{"z", 10.f}, {"time", 1.f}, {"isLocal", true}, {"easeType", std::string("linear")}, {"delay", 0.f}});
  // From 350 to 10 the short way is +20 degrees, so halfway is 360; the long way would be at 180.
  // At the end the angle is the given 10 and not 370.
  Engine::RunFrames(30);
  EXPECT_NEAR(g->transform().localEulerAngles.z, 360, 1e-3);
  Engine::RunFrames(30);
  EXPECT_EQ(g->transform().localEulerAngles, (Vector3{0, 0, 10}));
}
