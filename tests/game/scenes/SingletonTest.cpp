/*
 * Follows a MonoSingleton through its life: a placed instance, one made on first read, a duplicate
 * that removes itself, and finalizing on destroy or on quit. Jukebox counts its two hooks in
 * globals that SetUp zeroes, so a test reads exact totals. Destroyed objects go only at the end of
 * a frame, so those tests call Engine::Tick() before checking. The last two tests apply the same
 * Instance() access to the input blocker placed in a scene.
 */
#include <gtest/gtest.h>

#include "game/scenes/MonoSingleton.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace singleton_test {
int gInitialized = 0;
int gFinalized = 0;

class Jukebox : public MonoSingleton<Jukebox> {
 public:
  void OnInitialize() override { ++gInitialized; }
  void OnFinalize() override { ++gFinalized; }
};

class SingletonTest : public shelltest::ShellTest {
 protected:
  SingletonTest() : ShellTest(shelltest::Fixtures()) {}
  void SetUp() override {
    ShellTest::SetUp();
    // Reset after the base set-up, so nothing counted during it reaches the test.
    gInitialized = gFinalized = 0;
  }
};
}  // namespace singleton_test
using namespace singleton_test;

TEST_F(SingletonTest, SecondPlacedInstanceRemovesItsOwnObject) {
  GameObject* first = GameObject::Create("A");
  Jukebox* a = first->AddComponent<Jukebox>();
  GameObject* second = GameObject::Create("B");
  // The duplicate never takes over: Instance() is still a before the tick, and the count of 1 at
  // the end shows that OnInitialize did not run for B.
  second->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), a);
  Engine::Tick();  // destruction is flushed at the end of the frame
  EXPECT_EQ(Find("B"), nullptr);
  EXPECT_NE(Find("A"), nullptr);
  EXPECT_EQ(Jukebox::Instance(), a);
  EXPECT_EQ(gInitialized, 1);
}

TEST_F(SingletonTest, InstanceWithNoneAnywhereCreatesAnObjectNamedAfterTheType) {
  EXPECT_FALSE(Jukebox::Exists());
  Jukebox* j = Jukebox::Instance();
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->gameObject()->name(), "singleton_test::Jukebox");
  EXPECT_TRUE(Jukebox::Exists());
  EXPECT_TRUE(Jukebox::IsInstanceReady());
  EXPECT_EQ(Jukebox::Instance(), j);
  EXPECT_EQ(gInitialized, 1);
}

TEST_F(SingletonTest, DestroyingTheInstanceFinalizesOnceAndClearsTheRegistration) {
  Jukebox* j = Jukebox::Instance();
  Object::Destroy(j->gameObject());
  Engine::Tick();
  EXPECT_EQ(gFinalized, 1);
  EXPECT_FALSE(Jukebox::Exists());
  // The next read makes a fresh one.
  Jukebox* fresh = Jukebox::Instance();
  ASSERT_NE(fresh, nullptr);
  // Two instances were initialized in all, but only the first was finalized; fresh is still alive.
  EXPECT_EQ(gInitialized, 2);
  EXPECT_EQ(gFinalized, 1);
}

TEST_F(SingletonTest, InstanceReadyIsRaisedOncePerRegistration) {
  int raised = 0;
  // The handler refers to a local, while InstanceReady belongs to the class, so it must be removed
  // before the test returns.
  int id = Jukebox::InstanceReady.Add([&] { ++raised; });
  Jukebox* j = Jukebox::Instance();
  Jukebox::Instance();
  GameObject::Create("Dup")->AddComponent<Jukebox>();
  EXPECT_EQ(raised, 1);
  Object::Destroy(j->gameObject());
  Engine::Tick();
  Jukebox::Instance();
  EXPECT_EQ(raised, 2);
  Jukebox::InstanceReady.Remove(id);
}

TEST_F(SingletonTest, AQuitFinalizesTheInstance) {
  Jukebox::Instance();
  Engine::SendApplicationQuit();
  EXPECT_EQ(gFinalized, 1);
  EXPECT_FALSE(Jukebox::Exists());
}

TEST_F(SingletonTest, BlockerIsNotACounterTheLastShowWins) {
  shelltest::TraceRecorder trace;
  ASSERT_NE(SceneManager::LoadNow("Blocker"), nullptr);
  NoTouchColliderManager* blocker = NoTouchColliderManager::Instance();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->gameObject()->name(), "NoTouchColliderManager");  // the placed one, not a new one
  auto* image = blocker->GetComponent<Image>();
  EXPECT_FALSE(image->enabled());
  blocker->Show(true);
  blocker->Show(true);
  EXPECT_TRUE(image->enabled());
  // One hide undoes two shows; a counter would stand at 2 - 1 = 1 and keep the image on.
  blocker->Show(false);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(SingletonTest, TheBlockerCatchesTapsOnlyWhileShown) {
  ASSERT_NE(SceneManager::LoadNow("Blocker"), nullptr);
  Vector2 centre{320, 568};
  EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
  NoTouchColliderManager::Instance()->Show(true);
  GameObject* hit = EventSystem::RaycastTop(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "NoTouchColliderManager");
}
