// The end-of-frame queues (destruction, Start calls, dead routines) are worked until empty in
// the frame that filled them; a chain that never ends is logged and carried to the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

int gRemaining = 0;  // links still to make; -1 = never stop
std::vector<std::string> gSeen;

bool TakeLink() {
  if (gRemaining == 0) return false;
  if (gRemaining > 0) --gRemaining;
  return true;
}

// Dying, it destroys a fresh object like itself.
class DestroyChain : public Component {
 public:
  void OnDestroy() override {
    gSeen.push_back("destroyed");
    if (TakeLink()) Object::Destroy(GameObject::Create("Link")->AddComponent<DestroyChain>()->gameObject());
  }
};
KZ_REGISTER(DestroyChain, Component, t) {}

// Starting, it makes a fresh object like itself, which needs its own Start.
class StartChain : public Component {
 public:
  void Start() override {
    gSeen.push_back("started");
    if (TakeLink()) GameObject::Create("Link")->AddComponent<StartChain>();
  }
};
KZ_REGISTER(StartChain, Component, t) {}

// Each routine's guard, run when its frame is destroyed, starts and stops the next routine.
class RoutineChain : public Component {
 public:
  Routine Hold() {
    ScopeGuard next([this] {
      gSeen.push_back("undone");
      if (TakeLink()) StopCoroutine(StartCoroutine(Hold()));
    });
    co_await Wait(1000);
  }
};
KZ_REGISTER(RoutineChain, Component, t) {}

size_t Count(const std::string& what) { return std::count(gSeen.begin(), gSeen.end(), what); }

class FrameQueuesTest : public kztest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gSeen.clear();
    gRemaining = 0;
  }
  void TearDown() override {
    gRemaining = 0;
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(FrameQueuesTest, LongChainsFinishInTheFrameThatStartedThem) {
  constexpr int kLinks = 40;  // well past any fixed number of passes

  gRemaining = kLinks;
  Ptr<GameObject> first(GameObject::Create("First"));
  first->AddComponent<DestroyChain>();
  Object::Destroy(first.get());
  Engine::Tick();
  EXPECT_FALSE(first);
  EXPECT_EQ(Count("destroyed"), kLinks + 1u);
  EXPECT_EQ(Find("Link"), nullptr) << "a link outlived the frame";

  gRemaining = kLinks;
  GameObject::Create("Starter")->AddComponent<StartChain>();
  Engine::Tick();
  EXPECT_EQ(Count("started"), kLinks + 1u);

  gRemaining = kLinks;
  auto* holder = GameObject::Create("Holder")->AddComponent<RoutineChain>();
  RoutineHandle h = holder->StartCoroutine(holder->Hold());
  holder->StopCoroutine(h);
  EXPECT_EQ(Count("undone"), kLinks + 1u);
  EXPECT_FALSE(log.Contains("passes"));
}

TEST_F(FrameQueuesTest, EndlessChainIsLoggedAsAnErrorAndKeptForTheNextFrame) {
  struct Case {
    const char* seen;
    const char* logged;
    void (*begin)();
  };
  const Case cases[] = {
      {"destroyed", "destructions still queue more",
       [] { Object::Destroy(GameObject::Create("First")->AddComponent<DestroyChain>()->gameObject()); }},
      {"started", "Start calls still queue more", [] { GameObject::Create("First")->AddComponent<StartChain>(); }},
      {"undone", "stopped routines still queue more",
       [] {
         auto* c = GameObject::Create("First")->AddComponent<RoutineChain>();
         c->StopCoroutine(c->StartCoroutine(c->Hold()));
       }},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    gSeen.clear();
    log.Clear();
    std::vector<kz::LogLevel> levels;
    int hook = Debug::AddHook([&](kz::LogLevel level, const std::string& m) {
      if (m.find(c.logged) != std::string::npos) levels.push_back(level);
    });
    gRemaining = -1;
    c.begin();
    if (levels.empty()) Engine::Tick();  // a stopped routine is worked off at once
    ASSERT_FALSE(levels.empty()) << c.seen;
    for (kz::LogLevel level : levels) EXPECT_EQ(level, kz::LogLevel::Error) << c.seen;
    const size_t logged = levels.size();
    const size_t firstFrame = Count(c.seen);
    EXPECT_GE(firstFrame, 1000u) << c.seen;

    // Ended: what was left over is worked off in the next frame, nothing is lost.
    gRemaining = 0;
    Engine::Tick();
    EXPECT_GT(Count(c.seen), firstFrame) << c.seen;
    EXPECT_EQ(levels.size(), logged) << c.seen;
    if (std::string(c.seen) == "destroyed") {
      EXPECT_EQ(Find("Link"), nullptr);
    }
    Debug::RemoveHook(hook);
  }
}
