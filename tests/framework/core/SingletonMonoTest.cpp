/*
 * Checks how a component singleton comes into being: made on first use, taken over from the scene,
 * or made again after its object was destroyed. Watcher counts its init calls, which tells a
 * created instance from an adopted one.
 */
#include "framework/core/SingletonMono.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

class Watcher : public SingletonMono<Watcher> {
 public:
  int inits = 0;
  void OnSingletonInit() override { ++inits; }
};

class SingletonMonoTest : public kztest::EngineTest {
 protected:
  SingletonMonoTest() : kztest::EngineTest("framework/assets") {}
};

TEST_F(SingletonMonoTest, CreatesASurvivingObjectOnFirstUse) {
  Watcher* w = Watcher::Instance();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gameObject()->name(), "[Singleton]Watcher");
  EXPECT_EQ(w->gameObject()->scene(), kz::SceneManager::survivorsScene());
  EXPECT_EQ(w->inits, 1);
  EXPECT_EQ(Watcher::Instance(), w);
  EXPECT_EQ(w->inits, 1);
}

TEST_F(SingletonMonoTest, AdoptsAnActiveInstanceFoundInTheScenesWithoutInit) {
  kz::GameObject* placed = kz::GameObject::Create("Placed");
  Watcher* existing = placed->AddComponent<Watcher>();
  EXPECT_EQ(Watcher::Instance(), existing);
  // An adopted component gets no init call; only one that Instance creates does.
  EXPECT_EQ(existing->inits, 0);
}

TEST_F(SingletonMonoTest, DestroyingTheInstanceForgetsIt) {
  Watcher* first = Watcher::Instance();
  kz::Object::Destroy(first->gameObject());
  // The tick lets the engine carry out the destruction before the check.
  kz::Engine::Tick();
  // Asked through ExistingInstance because Instance would create a new object.
  EXPECT_EQ(Watcher::ExistingInstance(), nullptr);
  Watcher* second = Watcher::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->inits, 1);
}

}  // namespace
