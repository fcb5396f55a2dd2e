/*
 * Pins down when objects, components, routines and scenes start, run and end, by stepping the
 * engine frame by frame and comparing what was noted on the way. Recorder appends its callbacks to
 * the shared gEvents, which shows their order across objects; Waiter notes the frame numbers at
 * which its routines resume. The fixture empties gEvents before each test, and a test empties it
 * again where only later events matter. Expected frame numbers depend on the ticks run before
 * them, so an added Tick shifts them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/anim/Animator.h"

#include "platform/core/Component.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {
std::vector<std::string> gEvents;

class Recorder : public Component {
 public:
  std::string label;
  Ptr<GameObject> partner;
  void Awake() override { gEvents.push_back(label + ".Awake"); }
  void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
  void Start() override { gEvents.push_back(label + ".Start"); }
  void Update() override {
    if (!updated) gEvents.push_back(label + ".Update");
    updated = true;
  }
  void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
  void Ping() { gEvents.push_back(label + ".Ping"); }
  bool updated = false;
};
// Content files set the two fields by these names, so label is already filled when Awake runs on a
// template's object; Invoke finds Ping by its name.
KZ_REGISTER(Recorder, Component, t) {
  t.Field("label", &Recorder::label);
  t.Field("partner", &Recorder::partner);
  t.Op("Ping", &Recorder::Ping);
}

class Waiter : public Component {
 public:
  std::vector<long> resumedAt;
  Routine Run(double seconds) {
    co_await Wait(seconds);
    resumedAt.push_back(Time::frameCount());
    co_await Wait(seconds);
    resumedAt.push_back(Time::frameCount());
  }
  Routine Outer() {
    co_await Inner();
    resumedAt.push_back(Time::frameCount());
  }
  Routine Inner() {
    co_await NextFrame();
    co_await NextFrame();
  }
  // The wait is far longer than the test runs, so only the destruction of the routine's frame can
  // fire the guard. The bool must outlive the routine.
  Routine Guarded(bool* undone) {
    ScopeGuard g([undone] { *undone = true; });
    co_await Wait(100);
  }
};
KZ_REGISTER(Waiter, Component, t) {}

class LifecycleTest : public kztest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gEvents.clear();
  }
};
}  // namespace

TEST_F(LifecycleTest, TemplateWakesPerObjectInHierarchyOrderBeforeInstantiateReturns) {
  auto prefab = Resources::Load<Prefab>("Prefabs/Pair");
  ASSERT_TRUE(prefab);
  GameObject* g = Instantiate(prefab);
  ASSERT_NE(g, nullptr);
  // Creation and enable ran per object, parent first, inactive child skipped.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  // The reference in the file points at the sibling object built from it.
  auto* rootRec = g->GetComponent<Recorder>();
  ASSERT_TRUE(rootRec->partner);
  EXPECT_EQ(rootRec->partner->name(), "Child");
  gEvents.clear();
  Engine::Tick();
  // Both Starts come before either Update, within one frame.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
  // The inactive object's component is created when it first becomes active.
  gEvents.clear();
  g->transform().Find("Sleeper")->SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameThenHandlesReadEmpty) {
  GameObject* g = GameObject::Create("Victim");
  auto* rec = g->AddComponent<Recorder>();
  rec->label = "v";
  Ptr<GameObject> handle(g);
  Ptr<Recorder> compHandle(rec);
  Object::Destroy(g);
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_EQ(Find("Victim"), g);
  // Works off the destructions without running a whole frame; from here on only the handles are
  // read, no longer g or rec.
  Engine::FlushDestroyed();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(gEvents.back(), "v.OnDestroy");
}

TEST_F(LifecycleTest, WaitResumesInFirstFrameAtOrAfterItsTimeAndTimeScaleZeroHoldsIt) {
  GameObject* g = GameObject::Create("W");
  auto* w = g->AddComponent<Waiter>();
  Engine::Tick();  // frame 1, time 1/60
  w->StartCoroutine(w->Run(1.0));
  // 59 frames after frame 1 only 59/60 s have passed, so the wait of 1 s is still pending; the
  // next tick completes it in frame 1 + 60 = 61.
  Engine::RunFrames(59);
  EXPECT_TRUE(w->resumedAt.empty());
  Engine::Tick();
  ASSERT_EQ(w->resumedAt.size(), 1u);
  EXPECT_EQ(w->resumedAt[0], 61);  // exactly 60 frames after the frame it began in
  Time::SetTimeScale(0);
  // Frames go on but game time does not, so the second wait keeps its full second and then needs
  // 60 more frames at scale 1.
  Engine::RunFrames(300);
  EXPECT_EQ(w->resumedAt.size(), 1u);
  Time::SetTimeScale(1);
  Engine::RunFrames(60);
  EXPECT_EQ(w->resumedAt.size(), 2u);
}

TEST_F(LifecycleTest, RunAndWaitResumesTheCallerWhenTheChildFinishes) {
  GameObject* g = GameObject::Create("W");
  auto* w = g->AddComponent<Waiter>();
  w->StartCoroutine(w->Outer());
  Engine::RunFrames(1);
  EXPECT_TRUE(w->resumedAt.empty());
  Engine::RunFrames(1);
  ASSERT_EQ(w->resumedAt.size(), 1u);
  // Inner uses up frames 1 and 2 with its two NextFrame waits, and Outer resumes in frame 2
  // itself: coming back from a child costs no extra frame.
  EXPECT_EQ(w->resumedAt[0], 2);
}

TEST_F(LifecycleTest, RoutineDiesWithDeactivationAndWithDestructionRunningItsGuards) {
  for (bool destroy : {false, true}) {
    GameObject* g = GameObject::Create("W");
    auto* w = g->AddComponent<Waiter>();
    bool undone = false;
    RoutineHandle h = w->StartCoroutine(w->Guarded(&undone));
    EXPECT_TRUE(w->IsRoutineRunning(h));
    if (destroy) {
      Object::Destroy(g);
      // Destruction waits for the end of a frame, whereas SetActive(false) below ends the routine
      // at once.
      Engine::Tick();
    } else {
      g->SetActive(false);
    }
    EXPECT_TRUE(undone) << "destroy=" << destroy;
    EXPECT_FALSE(Engine::IsRoutineRunning(h.id));
  }
}

TEST_F(LifecycleTest, SceneLoadsAndUnloadsCompleteNextFrameInIssueOrder) {
  SceneManager::LoadSceneAsync("Small");
  EXPECT_FALSE(SceneManager::IsLoaded("Small"));
  Engine::Tick();
  EXPECT_TRUE(SceneManager::IsLoaded("Small"));
  SceneManager::UnloadSceneAsync("Small");
  // Unload and load of one scene are queued in the same frame, so their order decides the outcome:
  // the scene must end up loaded, and only once.
  SceneManager::LoadSceneAsync("Small");
  Engine::Tick();
  EXPECT_TRUE(SceneManager::IsLoaded("Small"));
  EXPECT_EQ(SceneManager::loadedScenes().size(), 1u);
  // unload before load: the old objects heard OnDestroy, the new ones woke.
  auto destroyed = std::count(gEvents.begin(), gEvents.end(), "small.OnDestroy");
  auto woke = std::count(gEvents.begin(), gEvents.end(), "small.Awake");
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(woke, 2);
}

TEST_F(LifecycleTest, BrokenReferenceNamesFileAndObjectPath) {
  try {
    Content::Validate(std::string(KUZARO_TEST_FIXTURES) + "/platform/broken/BrokenRef.json");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("BrokenRef.json"), std::string::npos) << m;
    EXPECT_NE(m.find("Panel/Button"), std::string::npos) << m;
    EXPECT_NE(m.find("Nowhere"), std::string::npos) << m;
  }
}

TEST_F(LifecycleTest, OperationsAreCalledByName) {
  GameObject* g = GameObject::Create("P");
  auto* r = g->AddComponent<Recorder>();
  r->label = "p";
  EXPECT_TRUE(r->Invoke("Ping"));
  EXPECT_FALSE(r->Invoke("Nope"));
  // The failed call added no event, so Ping is still the last one.
  EXPECT_EQ(gEvents.back(), "p.Ping");
  EXPECT_TRUE(log.Contains("No operation Nope"));
}

// A program may end (std::exit, or main returning) while scenes are still loaded: the objects
// are left to the end of the process, never torn down after the engine's own lists are gone.
TEST_F(LifecycleTest, AProgramMayEndWithScenesStillLoaded) {
  // The exit happens in a forked child, so a crash there is seen as a wait status and does not
  // take the test run down.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SceneManager::LoadNow("Small");
    GameObject* dancer = GameObject::Create("Dancer");
    dancer->AddComponent<Animator>();
    Engine::Tick();
    // std::exit runs the destructors of static objects, which is the stage under test; _exit would
    // skip them.
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the program died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}
