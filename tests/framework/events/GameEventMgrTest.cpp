/*
 * Exercises the event bus through its one shared instance: listeners are subscribed to an event
 * value in a layer, and Send calls them with a composite key of layer number times 65536 plus
 * value. The listeners write into the shared gCalls log, from which the tests read who was called
 * and in what order. A listener can also carry a hook that changes the bus, or throws, while Send
 * is still walking its list. That is how the rules for removal, appending and cleanup in the
 * middle of a dispatch are pinned down. The fixture empties the bus before and after every test,
 * since the bus outlives them.
 */
#include "framework/events/GameEventMgr.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

std::vector<std::string> gCalls;

struct Listener {
  explicit Listener(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<int> keys;
  // OnA runs this after it has logged the call, so the log keeps the entry even when the hook
  // throws or unsubscribes its own listener. OnB ignores it.
  std::function<void()> during;  // run inside the call
  void OnA(int key, const EventParams&) {
    keys.push_back(key);
    gCalls.push_back(name + ".A");
    if (during) during();
  }
  void OnB(int key, const EventParams&) {
    keys.push_back(key);
    gCalls.push_back(name + ".B");
  }
};

void FreeListener(int, const EventParams&) { gCalls.push_back("free"); }

class GameEventMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    // The instance is shared by the whole process, so anything another suite left subscribed would
    // otherwise be counted in these tests.
    bus().CleanUpAll();
  }
  // The listeners are locals of the test bodies and are already gone here. Their subscriptions
  // hold raw targets and must not stay on the bus for a later Send.
  void TearDown() override { bus().CleanUpAll(); }
  static GameEventMgr& bus() { return GameEventMgr::Instance(); }
  kztest::LogCapture log;
};

TEST_F(GameEventMgrTest, ListenersOfAKeyAreCalledInOrderWithTheCompositeKeyAndTheParams) {
  Listener a{"a"}, b{"b"};
  std::vector<std::any> got;
  struct Catcher {
    std::vector<std::any>* got;
    void On(int, const EventParams& p) { *got = p; }
  } catcher{&got};
  EXPECT_TRUE(bus().Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&a, &Listener::OnA), TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(bus().Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&b, &Listener::OnA), TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(bus().Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&catcher, &Catcher::On), TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(bus().Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT, EventParams{std::string("x"), 7}));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "b.A"}));
  // AUDIO_EVT is layer 2 and PAUSE_GAME is 1000, so the listener receives 2 * 65536 + 1000 =
  // 132072, not the bare event value.
  EXPECT_EQ(a.keys, std::vector<int>{2 * 65536 + 1000});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(got[0]), "x");
  EXPECT_EQ(std::any_cast<int>(got[1]), 7);
}

TEST_F(GameEventMgrTest, BackgroundAndFocusAreDifferentKeys) {
  Listener bg{"bg"}, fg{"fg"};
  bus().Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(&bg, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(&fg, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT);
  EXPECT_EQ(gCalls, std::vector<std::string>{"fg.A"});
  // KERNEL_EVT is layer 0, so its composite keys equal the event values: APP_ISFOCUS arrives as
  // 1003.
  EXPECT_EQ(fg.keys, std::vector<int>{1003});
}

TEST_F(GameEventMgrTest, EventValuesFrom65536OnAreRefusedWithTheWarning) {
  Listener a{"a"};
  EXPECT_TRUE(bus().Subscribe(65535, OnEvent(&a, &Listener::OnA), TEventLayer::UI_EVT));
  EXPECT_TRUE(bus().Send(65535, TEventLayer::UI_EVT));
  // The highest value a layer accepts. In UI_EVT, layer 1, it gives 131071, the last key before
  // AUDIO_EVT begins at 131072.
  EXPECT_EQ(a.keys, std::vector<int>{65536 + 65535});

  // 65536 in UI_EVT would otherwise be event 0 of AUDIO_EVT.
  Listener audio0{"audio0"};
  bus().Subscribe(0, OnEvent(&audio0, &Listener::OnA), TEventLayer::AUDIO_EVT);
  EXPECT_FALSE(bus().Subscribe(65536, OnEvent(&a, &Listener::OnB), TEventLayer::UI_EVT));
  EXPECT_TRUE(log.Contains("键值超出TEventLayer的极限范围:65536"));
  // Subscribe and Send log the same text, so the capture is emptied to prove that Send writes the
  // warning itself.
  log.Clear();
  EXPECT_FALSE(bus().Send(65536, TEventLayer::UI_EVT));
  EXPECT_TRUE(log.Contains("键值超出TEventLayer的极限范围:65536"));
  EXPECT_FALSE(bus().Send(static_cast<TGlobalEvents>(70000), TEventLayer::UI_EVT));
  EXPECT_TRUE(log.Contains("键值超出TEventLayer的极限范围:70000"));
  EXPECT_TRUE(audio0.keys.empty());
  // Negative values would reach into the layer below; they are refused the same way.
  EXPECT_FALSE(bus().Subscribe(-1, OnEvent(&a, &Listener::OnB), TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(log.Contains("键值超出TEventLayer的极限范围:-1"));
  // Removing and asking are range-checked too: near INT_MAX the composite key would overflow,
  // and 65536 in UI_EVT must not find AUDIO_EVT's event 0.
  for (int value : {65536, INT_MAX, INT_MAX - 1, -1, INT_MIN}) {
    EXPECT_FALSE(bus().HasListenerWrap(value, TEventLayer::UI_EVT)) << value;
    // This passes the very callback that is subscribed in AUDIO_EVT. Without the range check,
    // 65536 in UI_EVT would give 65536 + 65536 = 131072, which is that listener's key, and it
    // would be removed.
    bus().Unsubscribe(value, OnEvent(&audio0, &Listener::OnA), TEventLayer::UI_EVT);
  }
  EXPECT_TRUE(bus().HasListenerWrap(0, TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(bus().Send(0, TEventLayer::AUDIO_EVT));
  EXPECT_EQ(audio0.keys.size(), 1u) << "AUDIO_EVT's listener is still there";
}

TEST_F(GameEventMgrTest, SameListenerTwiceIsWarnedAndCalledOnce) {
  Listener a{"a"};
  EXPECT_TRUE(bus().Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&a, &Listener::OnA), TEventLayer::AUDIO_EVT));
  // A callback object made afresh for the same target and method is the same listener.
  EXPECT_FALSE(bus().Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&a, &Listener::OnA), TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(log.Contains("Already Register Same Event:LIVE_GAME"));
  bus().Send(TGlobalEvents::LIVE_GAME, TEventLayer::AUDIO_EVT);
  EXPECT_EQ(gCalls, std::vector<std::string>{"a.A"});
}

TEST_F(GameEventMgrTest, ListenerEqualityIsByTargetAndMethod) {
  Listener a{"a"}, b{"b"};
  // The two sides are separate callback objects. Both the duplicate check and Unsubscribe depend
  // on their comparing equal, because callers build a new one for every call.
  EXPECT_EQ(OnEvent(&a, &Listener::OnA), OnEvent(&a, &Listener::OnA));
  EXPECT_FALSE(OnEvent(&a, &Listener::OnA) == OnEvent(&a, &Listener::OnB));
  EXPECT_FALSE(OnEvent(&a, &Listener::OnA) == OnEvent(&b, &Listener::OnA));
  EXPECT_EQ(OnEvent(&FreeListener), OnEvent(&FreeListener));
  EXPECT_FALSE(OnEvent(&FreeListener) == OnEvent(&a, &Listener::OnA));
}

TEST_F(GameEventMgrTest, UnsubscribeWithAFreshCallbackRemovesTheListener) {
  Listener a{"a"};
  bus().Subscribe(5, OnEvent(&a, &Listener::OnA), TEventLayer::GAMEPLAY_EVT);
  bus().Subscribe(5, OnEvent(&FreeListener), TEventLayer::GAMEPLAY_EVT);
  bus().Unsubscribe(5, OnEvent(&a, &Listener::OnA), TEventLayer::GAMEPLAY_EVT);
  bus().Unsubscribe(5, OnEvent(&a, &Listener::OnB), TEventLayer::GAMEPLAY_EVT);  // never subscribed: no effect
  bus().Send(5, TEventLayer::GAMEPLAY_EVT);
  EXPECT_EQ(gCalls, std::vector<std::string>{"free"});
}

TEST_F(GameEventMgrTest, SendIsFalseWithoutListenersAndTrueForAnEmptiedWrap) {
  Listener a{"a"};
  EXPECT_FALSE(bus().Send(TGlobalEvents::UI_LOCALIZE, TEventLayer::UI_EVT));
  bus().Subscribe(TGlobalEvents::UI_LOCALIZE, OnEvent(&a, &Listener::OnA), TEventLayer::UI_EVT);
  bus().Unsubscribe(TGlobalEvents::UI_LOCALIZE, OnEvent(&a, &Listener::OnA), TEventLayer::UI_EVT);
  // Removing the last listener leaves its empty wrap registered. The true from Send therefore
  // means that the key has a wrap, not that somebody was called.
  EXPECT_TRUE(bus().HasListenerWrap(TGlobalEvents::UI_LOCALIZE, TEventLayer::UI_EVT));
  EXPECT_TRUE(bus().Send(TGlobalEvents::UI_LOCALIZE, TEventLayer::UI_EVT));
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameEventMgrTest, AListenerThatUnsubscribesItselfDoesNotEndTheWalk) {
  Listener a{"a"}, b{"b"}, c{"c"};
  // The hook removes the entry the walk is standing on. The walk must neither stop there nor skip
  // b, which moves up into the freed place.
  a.during = [&] { bus().Unsubscribe(1, OnEvent(&a, &Listener::OnA), TEventLayer::KERNEL_EVT); };
  for (Listener* l : {&a, &b, &c}) bus().Subscribe(1, OnEvent(l, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Send(1, TEventLayer::KERNEL_EVT);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "b.A", "c.A"}));
  gCalls.clear();
  bus().Send(1, TEventLayer::KERNEL_EVT);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.A", "c.A"}));
}

TEST_F(GameEventMgrTest, TheLastListenerUnsubscribingItselfEndsTheWalkCleanly) {
  Listener a{"a"}, b{"b"};
  // Here the removed entry is also the last one, so the walk has to notice the shorter list and
  // must not step past its end.
  b.during = [&] { bus().Unsubscribe(1, OnEvent(&b, &Listener::OnA), TEventLayer::KERNEL_EVT); };
  bus().Subscribe(1, OnEvent(&a, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Subscribe(1, OnEvent(&b, &Listener::OnA), TEventLayer::KERNEL_EVT);
  EXPECT_TRUE(bus().Send(1, TEventLayer::KERNEL_EVT));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "b.A"}));
}

TEST_F(GameEventMgrTest, AListenerAppendedDuringTheDispatchIsCalledInIt) {
  Listener a{"a"}, late{"late"};
  // The walk follows the live list and not a copy taken at the start, so an entry added behind the
  // current one is still reached. The late listener uses OnB, which has no hook.
  a.during = [&] { bus().Subscribe(1, OnEvent(&late, &Listener::OnB), TEventLayer::KERNEL_EVT); };
  bus().Subscribe(1, OnEvent(&a, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Send(1, TEventLayer::KERNEL_EVT);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "late.B"}));
}

TEST_F(GameEventMgrTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
  // Its target may already be gone; the rest of the dispatch goes on.
  Listener a{"a"}, b{"b"}, c{"c"};
  // The hook removes an entry the walk has not reached yet. With a copied list b would still be
  // called, possibly on a destroyed target.
  a.during = [&] { bus().Unsubscribe(1, OnEvent(&b, &Listener::OnA), TEventLayer::KERNEL_EVT); };
  for (Listener* l : {&a, &b, &c}) bus().Subscribe(1, OnEvent(l, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Send(1, TEventLayer::KERNEL_EVT);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.A", "c.A"}));
}

TEST_F(GameEventMgrTest, CleaningUpTheWholeBusDuringADispatchIsSafe) {
  Listener a{"a"}, b{"b"};
  // The hook drops the wrap whose listeners are being called, so that wrap has to outlive its
  // removal from the bus until the walk is over. The running Send still returns true, and the next
  // one finds no wrap and returns false.
  a.during = [&] { bus().CleanUpAll(); };
  bus().Subscribe(1, OnEvent(&a, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Subscribe(1, OnEvent(&b, &Listener::OnA), TEventLayer::KERNEL_EVT);
  EXPECT_TRUE(bus().Send(1, TEventLayer::KERNEL_EVT));
  EXPECT_FALSE(bus().Send(1, TEventLayer::KERNEL_EVT));
}

TEST_F(GameEventMgrTest, CleanUpRemovesExactlyTheLayersBand) {
  Listener l{"l"};
  // The four subscriptions sit on both edges of the AUDIO_EVT band, keys 131072 to 196607, and on
  // its neighbours: 131071 in UI_EVT and 196608 in GAMEPLAY_EVT. A cleanup that is off by one at
  // either end would show.
  bus().Subscribe(0, OnEvent(&l, &Listener::OnA), TEventLayer::AUDIO_EVT);
  bus().Subscribe(65535, OnEvent(&l, &Listener::OnA), TEventLayer::AUDIO_EVT);
  bus().Subscribe(65535, OnEvent(&l, &Listener::OnA), TEventLayer::UI_EVT);
  bus().Subscribe(0, OnEvent(&l, &Listener::OnA), TEventLayer::GAMEPLAY_EVT);
  bus().CleanUp(TEventLayer::AUDIO_EVT);
  EXPECT_FALSE(bus().HasListenerWrap(0, TEventLayer::AUDIO_EVT));
  EXPECT_FALSE(bus().HasListenerWrap(65535, TEventLayer::AUDIO_EVT));
  EXPECT_TRUE(bus().HasListenerWrap(65535, TEventLayer::UI_EVT));
  EXPECT_TRUE(bus().Send(0, TEventLayer::GAMEPLAY_EVT));
  EXPECT_EQ(l.keys, std::vector<int>{3 * 65536});
}

TEST_F(GameEventMgrTest, AnExceptionFromAListenerEndsTheDispatchAndReachesTheSender) {
  Listener a{"a"}, b{"b"};
  a.during = [] { throw std::runtime_error("boom"); };
  bus().Subscribe(1, OnEvent(&a, &Listener::OnA), TEventLayer::KERNEL_EVT);
  bus().Subscribe(1, OnEvent(&b, &Listener::OnA), TEventLayer::KERNEL_EVT);
  // Send does not catch what a listener throws. The listeners after it are skipped for this
  // dispatch, so b is missing from the log.
  EXPECT_THROW(bus().Send(1, TEventLayer::KERNEL_EVT), std::runtime_error);
  EXPECT_EQ(gCalls, std::vector<std::string>{"a.A"});
}

TEST(GameEventListenerWrapTest, FireWithoutAnyAddIsFalse) {
  GameEventMgr::ListenerWrap wrap;
  // A new wrap answers false until something has been added. After that it stays true, even when
  // Remove has brought Count back to 0, which is why Send returns true for an emptied key.
  EXPECT_FALSE(wrap.Fire(1, {}));
  Listener a{"a"};
  EXPECT_TRUE(wrap.Add(OnEvent(&a, &Listener::OnA)));
  EXPECT_FALSE(wrap.Add(OnEvent(&a, &Listener::OnA)));
  wrap.Remove(OnEvent(&a, &Listener::OnA));
  EXPECT_EQ(wrap.Count(), 0);
  EXPECT_TRUE(wrap.Fire(1, {}));
}

TEST(TEventLayerTest, NamesAndNumbers) {
  // This is the width of a layer's band and the factor in the composite key. Changing it moves the
  // keys of every layer above the first.
  EXPECT_EQ(TEventLayer::maxEventCount, 65536);
  EXPECT_EQ(ToString(TEventLayer::CORVANE_INTERNAL), "CORVANE_INTERNAL");
  EXPECT_EQ(static_cast<int>(TGlobalEvents::UI_LOCALIZE), 1004);
  EXPECT_EQ(ToString(TGlobalEvents::APP_ISBACKGROUND), "APP_ISBACKGROUND");
}

}  // namespace
