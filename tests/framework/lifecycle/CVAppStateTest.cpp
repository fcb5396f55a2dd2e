/*
 * Feeds application pause and focus notifications into the watcher and checks which of its
 * background and focused actions run. The decision is taken when a focus notification arrives,
 * using the last pause state. The resulting event travels over the shared event bus to the
 * actions, which are bound by name.
 */
#include "framework/lifecycle/CVAppState.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

class CVAppStateTest : public kztest::EngineTest {
 protected:
  CVAppStateTest() : kztest::EngineTest("framework/assets") {}
  void SetUp() override {
    kztest::EngineTest::SetUp();
    state = CVAppState::Instance();
    // Both actions are bound under one name before every test, so "test" comes first in the bind
    // order and a single UnBindEvent removes the two together.
    state->BindEvent_OnGameInBackgroud([this] { events.push_back("background"); }, "test");
    state->BindEvent_OnGameIsFocused([this] { events.push_back("focused"); }, "test");
  }
  CVAppState* state = nullptr;
  std::vector<std::string> events;
};

TEST_F(CVAppStateTest, PauseThenFocusLostSendsBackgroundOnceAtTheFocusNotification) {
  kz::Engine::SendApplicationPause(true);
  // Paused and unfocused already holds here, yet nothing is sent, because the pause handler just
  // records and logs its state.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("[OnApplicationPause]isPause True isFocus False"));
  kz::Engine::SendApplicationFocus(false);
  EXPECT_EQ(events, std::vector<std::string>{"background"});
  EXPECT_TRUE(log.Contains("[OnApplicationFocus]isPause True isFocus False"));
  EXPECT_TRUE(log.Contains("[CVAppState]应用切入到了后台"));

  // Coming back: the focus arrives while the last pause notification still says paused.
  kz::Engine::SendApplicationFocus(true);
  EXPECT_EQ(events, (std::vector<std::string>{"background", "focused"}));
  EXPECT_TRUE(log.Contains("[CVAppState]应用回到了前台"));
  kz::Engine::SendApplicationPause(false);
  EXPECT_EQ(events, (std::vector<std::string>{"background", "focused"}));
}

TEST_F(CVAppStateTest, FocusChangesWithoutAPauseSendNothing) {
  kz::Engine::SendApplicationFocus(false);
  kz::Engine::SendApplicationFocus(true);
  kz::Engine::SendApplicationPause(false);
  // The pause state is false at both focus changes, so neither counts as leaving or returning.
  EXPECT_TRUE(events.empty());
}

TEST_F(CVAppStateTest, ActionsRunInFirstBindOrderAndRebindingReplaces) {
  std::vector<std::string> order;
  state->BindEvent_OnGameIsFocused([&] { order.push_back("a"); }, "A");
  state->BindEvent_OnGameIsFocused([&] { order.push_back("b"); }, "B");
  state->BindEvent_OnGameIsFocused([&] { order.push_back("a2"); }, "A");
  // An empty action still takes a place in the name list but is skipped when the event arrives.
  state->BindEvent_OnGameIsFocused(nullptr, "Empty");
  EXPECT_EQ(state->FocusedNames(), (std::vector<std::string>{"test", "A", "B", "Empty"}));
  GameEventMgr::Instance().Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT);
  // Rebinding "A" swaps the action and keeps its place ahead of "B".
  EXPECT_EQ(order, (std::vector<std::string>{"a2", "b"}));
}

TEST_F(CVAppStateTest, UnbindRemovesFromBothMapsAndUnknownNamesAreSilent) {
  state->UnBindEvent("test");
  state->UnBindEvent("never bound");
  kz::Engine::SendApplicationPause(true);
  kz::Engine::SendApplicationFocus(false);
  kz::Engine::SendApplicationFocus(true);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(state->BackgroundNames().empty());
}

TEST_F(CVAppStateTest, DestroyingTheWatcherUnsubscribesAndForgetsItsActions) {
  kz::Object::Destroy(state->gameObject());
  // Destroy takes effect with the frame, so the instance is checked after a tick.
  kz::Engine::Tick();
  EXPECT_EQ(CVAppState::ExistingInstance(), nullptr);
  EXPECT_TRUE(GameEventMgr::Instance().Send(TGlobalEvents::APP_ISBACKGROUND, TEventLayer::KERNEL_EVT));  // wrap stays
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(log.Contains("应用切入到了后台"));
}

}  // namespace
