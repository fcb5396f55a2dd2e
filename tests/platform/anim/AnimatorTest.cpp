/*
 * Plays fixture controllers frame by frame and compares what happened with exact frame numbers, at
 * 60 frames a second. Typically a test spawns the Dancer, calls Play or sets a parameter, runs
 * frames, and then reads the records: events in AnimProbe's list, state entries and parameter
 * writes from the animator's observers. The list and the observers are static, so SetUp clears the
 * one and installs the others, and TearDown removes the observers again. Within a frame, events
 * that are due fire before a transition leaves the state, and some expected results rest on that
 * order.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "AnimProbe.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace kz;
using kztest::AnimProbe;
using kztest::FiredEvent;

namespace {

using StateTrace = std::vector<std::pair<long, std::string>>;

class AnimatorTest : public kztest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AnimProbe::fired().clear();
    Animator::SetStateObserver([this](Animator*, const std::string& s) { states.emplace_back(Time::frameCount(), s); });
    Animator::SetParamObserver(
        [this](Animator*, const std::string& n, const std::string& v) { params.push_back(n + "=" + v); });
  }
  void TearDown() override {
    // The observers are static and their lambdas hold this fixture's address, so they must go
    // before the fixture does.
    Animator::SetStateObserver(nullptr);
    Animator::SetParamObserver(nullptr);
    EngineTest::TearDown();
  }
  // The Dancer template: animator, probe and bystander on the root; children "Body" and "Flag".
  GameObject* SpawnDancer() {
    GameObject* g = Instantiate(Resources::Load<Prefab>("Animations/Templates/Dancer"));
    EXPECT_NE(g, nullptr);
    return g;
  }
  StateTrace states;
  std::vector<std::string> params;
};

}  // namespace

TEST_F(AnimatorTest, DefaultStateAtFirstEnableAndTheFileFieldsAndPlayOperationAreRegistered) {
  GameObject* g = SpawnDancer();
  auto* a = g->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(states, (StateTrace{{0, "Idle"}}));
  ASSERT_TRUE(a->runtimeAnimatorController);
  EXPECT_EQ(a->runtimeAnimatorController->path, "Animations/Test/Dance");
  const TypeInfo* type = Registry::Find("Animator");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("controller"), nullptr);
  EXPECT_NE(type->FindField("speed"), nullptr);
  // Buttons and events reach Play by name; it switches at once, before any frame runs.
  EXPECT_TRUE(Registry::Call(a, "Play", std::string("Lit")));
  EXPECT_EQ(a->currentState(), "Lit");
  EXPECT_TRUE(a->HasState("Spin"));
  EXPECT_FALSE(a->HasState("Nowhere"));
}

// 30 frames bring the clip to 0.5 s, 15 more to 0.75 s, and the end at 1 s falls on frame 60. If
// Play on the current state started it over, "start" would be recorded again at frame 31 and the
// end would come later.
TEST_F(AnimatorTest, EventFiresExactlyOnceAndPlayingTheCurrentStateGoesOnFromItsTime) {
  GameObject* g = SpawnDancer();
  auto* a = g->GetComponent<Animator>();
  a->Play("Hit");  // played after frame 0: frame k is k/60 s into the clip
  Engine::RunFrames(30);
  a->Play("Hit");
  EXPECT_NEAR(a->stateTime(), 0.5, 1e-4);
  Engine::RunFrames(15);
  a->Play("Hit");
  Engine::RunFrames(120);
  // The time-0 event on entry, the middle one, and the one exactly at the clip's end: once each.
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{
                                    {"AnimMark", "start", 1, "Hit"},
                                    {"AnimHit", "7", 30, "Hit"},
                                    {"AnimMark", "end", 60, "Hit"},
                                }));
  EXPECT_EQ(states, (StateTrace{{0, "Idle"}, {0, "Hit"}}));  // playing the current state is no entry
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.f);
  // The bystander lacks the operations and the clip keys a child that does not exist: neither
  // is worth a log line.
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(AnimatorTest, ClipTracksPoseTheObjectAndItsChildren) {
  GameObject* g = SpawnDancer();
  auto* a = g->GetComponent<Animator>();
  GameObject* body = g->transform().Find("Body");
  GameObject* flag = g->transform().Find("Flag");
  auto* image = body->GetComponent<Image>();
  auto* group = g->GetComponent<CanvasGroup>();
  struct Row {
    int frames;  // run before looking
    float x, y, green, groupAlpha, imageAlpha, scaleX;
    bool flagActive;
    const char* sprite;
  };
  // Up to 1 s the position, colour and alpha values move linearly: x is 100 times the time and
  // image alpha falls from 1 to 0.5, so 0.25 s gives 25 and 0.875. Scale, active flag and sprite
  // jump instead: the scale still reads 1 at 0.75 s and 3 at 1 s.
  const Row rows[] = {
      {0, 0, 0, 1, 1, 1, 1, true, "Animations/Test/star"},  // the pose of time 0 shows at once
      {15, 25, -12.5f, 0.75f, 0.75f, 0.875f, 1, true, "Animations/Test/star"},
      {15, 50, -25, 0.5f, 0.5f, 0.75f, 1, false, "Animations/Test/star"},  // a step key due now shows now
      {15, 75, -37.5f, 0.25f, 0.25f, 0.625f, 1, false, "Animations/Test/moon"},
      {15, 100, -50, 0, 0, 0.5f, 3, false, "Animations/Test/moon"},
      {30, 100, -50, 0, 0, 0.5f, 3, false, "Animations/Test/moon"},  // a finished clip holds its end
  };
  a->Play("Hit");
  int at = 0;
  for (const Row& r : rows) {
    // Frames add up over the rows; the first row runs none and so sees the pose that Play itself
    // applied.
    Engine::RunFrames(r.frames);
    at += r.frames;
    SCOPED_TRACE("frame " + std::to_string(at));
    EXPECT_NEAR(body->transform().localPosition.x, r.x, 1e-3);
    EXPECT_NEAR(body->transform().localPosition.y, r.y, 1e-3);
    EXPECT_NEAR(image->color.g, r.green, 1e-4);
    EXPECT_NEAR(image->color.a, r.imageAlpha, 1e-4);
    EXPECT_NEAR(group->alpha, r.groupAlpha, 1e-4);  // "alpha" goes to the canvas group when there is one
    EXPECT_FLOAT_EQ(body->transform().localScale.x, r.scaleX);
    EXPECT_EQ(flag->activeSelf(), r.flagActive);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->path, r.sprite);
  }
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOncePerLoop) {
  GameObject* g = SpawnDancer();
  auto* a = g->GetComponent<Animator>();
  a->Play("Spin");  // 0.5 s loop: "spin" at 0, a tick at 0.25
  Engine::RunFrames(120);
  std::vector<long> ticks, starts;
  for (auto& e : AnimProbe::fired()) (e.op == "AnimTick" ? ticks : starts).push_back(e.frame);
  // Ticks fall 0.25 s into each 0.5 s loop: frame 15, then every 30. Entry is recorded at frame 1,
  // the first frame after Play, but later loop starts fall on the exact multiples of 30. The run
  // ends on one of those, so there are 5 starts to 4 ticks.
  EXPECT_EQ(ticks, (std::vector<long>{15, 45, 75, 105}));
  EXPECT_EQ(starts, (std::vector<long>{1, 30, 60, 90, 120}));  // entry, then the start of every loop
  EXPECT_GE(a->stateTime(), 0.f);
  EXPECT_LT(a->stateTime(), 0.5f);
  float rot = g->transform().Find("Body")->transform().localEulerAngles.z;
  EXPECT_GE(rot, 0.f);
  EXPECT_LT(rot, 360.f);
}

TEST_F(AnimatorTest, TransitionsOnParametersFromAStateFromAnyStateAndOnClipEnd) {
  struct Step {
    long afterFrame;
    const char* what;  // "int", "bool" or "play"
    const char* name;
    int value;
  };
  struct Row {
    const char* label;
    std::vector<Step> steps;
    StateTrace expected;
  };
  // A step is applied after frame n and is seen in frame n + 1. Action set after frame 1 enters
  // React1 in frame 2, and its 0.5 s clip ends 30 frames later, in frame 32, where the exit
  // transition enters Done. Play switches without waiting for a frame, so the last row has React1
  // at frame 0 and Done at 30.
  const Row rows[] = {
      {"int equals from a state, then the clip's end",
       {{1, "int", "Action", 1}},
       {{0, "Idle"}, {2, "React1"}, {32, "Done"}}},
      {"int from any state, not re-entered while it holds",
       {{1, "int", "Action", 2}},
       {{0, "Idle"}, {2, "React2"}}},
      {"any state cuts another state short",
       {{1, "int", "Action", 1}, {11, "int", "Action", 2}},
       {{0, "Idle"}, {2, "React1"}, {12, "React2"}}},
      {"notEqual", {{1, "int", "Action", 2}, {5, "int", "Action", 0}}, {{0, "Idle"}, {2, "React2"}, {6, "Done"}}},
      {"bool true", {{1, "bool", "Ready", 1}}, {{0, "Idle"}, {2, "Lit"}}},
      {"every condition must hold (greater, less, ifNot)",
       {{1, "bool", "Ready", 1}, {3, "int", "Action", 9}, {5, "bool", "Ready", 0}},
       {{0, "Idle"}, {2, "Lit"}, {6, "Idle"}}},
      {"a played state runs its exit transition", {{0, "play", "React1", 0}}, {{0, "Idle"}, {0, "React1"}, {30, "Done"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // The expected frames count from 0, so each row starts with a reset engine. The observers set
    // in SetUp stay in place through it.
    Engine::Reset();
    states.clear();
    AnimProbe::fired().clear();
    auto* a = SpawnDancer()->GetComponent<Animator>();
    for (long frame = 0; frame <= 60; ++frame) {
      for (const Step& s : row.steps) {
        if (s.afterFrame != frame) continue;
        if (std::string(s.what) == "int") a->SetInteger(s.name, s.value);
        else if (std::string(s.what) == "bool") a->SetBool(s.name, s.value != 0);
        else a->Play(s.name);
      }
      Engine::Tick();
    }
    EXPECT_EQ(states, row.expected);
  }
  // The first row's end event fired in the frame of the clip's end, before the state left it.
  Engine::Reset();
  AnimProbe::fired().clear();
  auto* a = SpawnDancer()->GetComponent<Animator>();
  // Set before any frame has run, so React1 is entered in frame 1 and its end event is due in
  // frame 31.
  a->SetInteger("Action", 1);
  Engine::RunFrames(40);
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{{"AnimMark", "react1-end", 31, "React1"}}));
  EXPECT_EQ(a->currentState(), "Done");
  EXPECT_EQ(a->GetInteger("Action"), 1);
}

TEST_F(AnimatorTest, ParametersReportToTheObserverAndUnknownOnesWarn) {
  auto* a = SpawnDancer()->GetComponent<Animator>();
  EXPECT_EQ(a->GetInteger("Action"), 0);
  EXPECT_FALSE(a->GetBool("Ready"));
  a->SetInteger("Action", 3);
  a->SetBool("Ready", true);
  a->SetInteger("Ready", 1);  // wrong type: warned, not stored
  a->SetBool("Nope", true);
  EXPECT_EQ(a->GetInteger("Action"), 3);
  EXPECT_TRUE(a->GetBool("Ready"));
  EXPECT_FALSE(a->GetBool("Nope"));
  // The observer hears of writes that are refused, too: the last two were never stored.
  EXPECT_EQ(params, (std::vector<std::string>{"Action=3", "Ready=true", "Ready=1", "Nope=true"}));
  EXPECT_TRUE(log.Contains("no int parameter \"Ready\""));
  EXPECT_TRUE(log.Contains("no bool parameter \"Nope\""));
  // A state the controller lacks plays nothing; the error names the state and the object, and
  // fails whatever test or script run played it.
  std::vector<std::pair<LogLevel, std::string>> errors;
  int hook = Debug::AddHook([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.emplace_back(l, m);
  });
  // EXPECT_NONFATAL_FAILURE passes only if the call raises exactly one non-fatal test failure with
  // this text, and keeps that failure from counting against this test.
  EXPECT_NONFATAL_FAILURE(a->Play("Nowhere"), "no state \"Nowhere\"");
  Debug::RemoveHook(hook);
  EXPECT_EQ(a->currentState(), "Idle");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].second, "Animator.Play: no state \"Nowhere\" on " + a->gameObject()->Path() +
                                  " (controller Animations/Test/Dance)");
}

TEST_F(AnimatorTest, SpeedsAndTimeScaleSetTheFrameOfAnEvent) {
  struct Row {
    const char* state;
    float animatorSpeed, timeScale;
    long hitFrame;  // the event at 0.5 s of clip time
  };
  // hitFrame is 30 divided by the product of animator speed, time scale and the state's own speed.
  // HitAgain has speed 2 in the controller, so 30 / 2 = 15; the slowest rows need 60 frames,
  // within the 80 that run.
  const Row rows[] = {
      {"Hit", 1, 1, 30}, {"Hit", 2, 1, 15}, {"Hit", 0.5f, 1, 60}, {"Hit", 1, 0.5f, 60}, {"HitAgain", 1, 1, 15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.state) + " speed " + std::to_string(r.animatorSpeed) + " scale " +
                 std::to_string(r.timeScale));
    Engine::Reset();
    AnimProbe::fired().clear();
    auto* a = SpawnDancer()->GetComponent<Animator>();
    a->speed = r.animatorSpeed;
    Time::SetTimeScale(r.timeScale);
    a->Play(r.state);
    Engine::RunFrames(80);
    long hit = -1;
    for (auto& e : AnimProbe::fired())
      if (e.op == "AnimHit") hit = e.frame;
    EXPECT_EQ(hit, r.hitFrame);
  }
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsAnAnimator) {
  GameObject* g = SpawnDancer();
  auto* a = g->GetComponent<Animator>();
  GameObject* body = g->transform().Find("Body");
  a->Play("Hit");
  Engine::RunFrames(10);
  float held = a->stateTime();
  float x = body->transform().localPosition.x;
  Time::SetTimeScale(0);
  Engine::RunFrames(200);
  EXPECT_EQ(a->stateTime(), held);
  EXPECT_EQ(body->transform().localPosition.x, x);
  a->SetInteger("Action", 2);  // even a transition waits for time to run again
  Engine::RunFrames(10);
  EXPECT_EQ(a->currentState(), "Hit");
  // Taken back before time runs again; otherwise the any-state transition to React2 would cut Hit
  // short before its event at 0.5 s.
  a->SetInteger("Action", 0);
  Time::SetTimeScale(1);
  Engine::RunFrames(20);
  ASSERT_EQ(AnimProbe::fired().size(), 2u);
  // Frames are counted while time stands still. The event needs 30 frames of running time: 10
  // before the stop and 20 after it, with 200 + 10 held frames between, give 10 + 210 + 20 = 240.
  EXPECT_EQ(AnimProbe::fired()[1], (FiredEvent{"AnimHit", "7", 240, "Hit"}));
}

TEST_F(AnimatorTest, AnEventMayPlayAnotherStateOrDestroyItsObject) {
  GameObject* g = SpawnDancer();
  auto* probe = g->GetComponent<AnimProbe>();
  probe->reactTo = "start";
  probe->playState = "Spin";
  g->GetComponent<Animator>()->Play("Hit");
  // Spin is entered during frame 1, so its tick at 0.25 s comes 15 frames later, in frame 16.
  Engine::RunFrames(20);
  // Hit's later events never come; Spin's time-0 event fires in the frame Spin was entered.
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{
                                    {"AnimMark", "start", 1, "Hit"},
                                    {"AnimMark", "spin", 1, "Spin"},
                                    {"AnimTick", "", 16, "Spin"},
                                }));

  // Left active, the first dancer would go on adding ticks to the shared list.
  g->SetActive(false);
  AnimProbe::fired().clear();
  GameObject* doomed = SpawnDancer();
  // Ptr turns false once its object is destroyed, so the end of the object can be checked without
  // using doomed again.
  Ptr<GameObject> handle(doomed);
  doomed->GetComponent<AnimProbe>()->reactTo = "start";
  doomed->GetComponent<AnimProbe>()->destroyInstead = true;
  doomed->GetComponent<Animator>()->Play("Hit");
  // 20 frames have already run, so the time-0 event is recorded in frame 21. 90 more cover the
  // whole clip, which shows that no later event came from the destroyed object.
  Engine::RunFrames(90);
  EXPECT_FALSE(handle);
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{{"AnimMark", "start", 21, "Hit"}}));
}

TEST_F(AnimatorTest, AnEventNoComponentTakesWarnsNamingTheOperationAndTheObject) {
  GameObject* g = GameObject::Create("Lonely");
  g->AddComponent<kztest::AnimBystander>();
  auto* a = g->AddComponent<Animator>();
  a->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Dance");
  a->Play("Hit");
  Engine::RunFrames(60);
  EXPECT_TRUE(log.Contains("AnimationEvent 'AnimHit'")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("Lonely"));
  EXPECT_FALSE(log.Contains("No operation"));  // no per-component error from the registry
}

TEST_F(AnimatorTest, PlayedBeforeItsFirstEnableItStartsThereAndHiddenItKeepsItsTime) {
  GameObject* g = GameObject::Create("Sleeper");
  g->SetActive(false);
  // On an inactive object the new animator is not enabled yet, so the state chosen by Play has to
  // hold until SetActive(true) starts it there.
  auto* a = g->AddComponent<Animator>();
  a->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Dance");
  a->Play("Spin");
  g->SetActive(true);
  EXPECT_EQ(a->currentState(), "Spin");
  EXPECT_EQ(states, (StateTrace{{0, "Spin"}}));  // the default state was never entered
  Engine::RunFrames(6);
  float before = a->stateTime();
  EXPECT_NEAR(before, 0.1, 1e-4);
  g->SetActive(false);
  Engine::RunFrames(30);
  g->SetActive(true);
  // Compared exactly: the 30 hidden frames add nothing, and showing the object again is no new
  // entry, so states stays at one.
  EXPECT_EQ(a->stateTime(), before);
  Engine::RunFrames(6);
  EXPECT_NEAR(a->stateTime(), 0.2, 1e-4);
  EXPECT_EQ(states.size(), 1u);
}
