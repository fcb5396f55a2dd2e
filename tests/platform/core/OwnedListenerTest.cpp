// Listeners tied to their owner: called while it lives, skipped once it is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {

// Its two methods cover both kinds of callback: OnClick returns nothing and leaves a trace in
// heard, while Twice takes an argument and returns a value.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  void OnClick() { heard.push_back("click"); }
  int Twice(int n) { return 2 * n; }
};
KZ_REGISTER(Listener, Component, t) {}

class OwnedListenerTest : public kztest::EngineTest {
 protected:
  // A listener on its own object, destroyed (and the frame ended) when asked.
  Listener* MakeListener(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
  // Destroy only queues the object, so the flush is what really ends it. Afterwards the caller's
  // raw pointer dangles and must not be read.
  static void DestroyNow(Component* c) {
    Object::Destroy(c->gameObject());
    Engine::FlushDestroyed();
  }
};

}  // namespace

TEST_F(OwnedListenerTest, ButtonListenerIsSkippedAndDroppedOnceItsOwnerIsDestroyed) {
  auto* button = GameObject::Create("Button")->AddComponent<Button>();
  Listener* kept = MakeListener("Kept");
  Listener* gone = MakeListener("Gone");
  std::vector<std::string> order;
  button->onClick.AddListener(kept, &Listener::OnClick);
  // This form hands the owner to the lambda as a reference, so the lambda need not capture a
  // pointer that could outlive it.
  button->onClick.AddListener(gone, [&order](Listener& self) {
    self.OnClick();
    order.push_back("gone");
  });
  // A listener without an owner has no lifetime to follow, so it is still called after the others
  // are gone.
  button->onClick.AddListener([&order] { order.push_back("free"); });
  button->onClick.Invoke();
  EXPECT_EQ(kept->heard.size(), 1u);
  EXPECT_EQ(gone->heard.size(), 1u);
  // Listeners run in the order they were added; the kept one leaves no entry here because it
  // records only in its own list.
  EXPECT_EQ(order, (std::vector<std::string>{"gone", "free"}));
  EXPECT_EQ(button->onClick.listenerCount(), 3u);

  DestroyNow(gone);
  // The count falls from 3 to 2 before the next click, so a dead owner's listener is left out of
  // the count without an Invoke to sweep it away.
  EXPECT_EQ(button->onClick.listenerCount(), 2u);
  button->onClick.Invoke();  // would touch freed memory if the dead owner's listener ran
  EXPECT_EQ(kept->heard.size(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"gone", "free", "free"}));
}

TEST_F(OwnedListenerTest, AnOwnerDestroyedDuringTheClickStillHearsThatClick) {
  auto* button = GameObject::Create("Button")->AddComponent<Button>();
  Listener* a = MakeListener("A");
  Listener* b = MakeListener("B");
  // A's listener destroys B: destruction waits for the end of the frame, so B hears this click.
  Ptr<Listener> target(b);
  // The handle is captured instead of the raw pointer: on the second click B is already freed, the
  // handle reads empty and nothing is destroyed twice.
  button->onClick.AddListener(a, [target](Listener& self) {
    self.OnClick();
    if (target) Object::Destroy(target->gameObject());
  });
  button->onClick.AddListener(b, &Listener::OnClick);
  button->onClick.Invoke();
  // B is read here, before the flush, because its pointer is no longer valid afterwards.
  EXPECT_EQ(b->heard.size(), 1u);
  Engine::FlushDestroyed();
  button->onClick.Invoke();
  EXPECT_EQ(a->heard.size(), 2u);
  // Only A's listener is left, and A has heard both clicks.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST_F(OwnedListenerTest, TriggerListenerIsSkippedOnceItsOwnerIsDestroyed) {
  EventTriggerEntry entry;
  entry.eventID = EventTriggerType::PointerDown;
  Listener* owner = MakeListener("Owner");
  entry.AddListener(owner, [](Listener& self, PointerEventData&) { self.OnClick(); });
  PointerEventData e;
  // The test calls the stored callables directly, as plain functions. The check for a living owner
  // must therefore sit inside the callable that AddListener stores, not in the code that walks the
  // list.
  for (auto& l : entry.listeners) l(e);
  EXPECT_EQ(owner->heard.size(), 1u);
  DestroyNow(owner);
  int calls = 0;
  entry.listeners.push_back([&calls](PointerEventData&) { ++calls; });
  for (auto& l : entry.listeners) l(e);
  // The callable added after the owner's death still runs, so a dead entry does not stop the ones
  // behind it. The owner itself cannot be asked any more.
  EXPECT_EQ(calls, 1);
}

TEST_F(OwnedListenerTest, BoundCallbackPassesArgumentsAndReturnsADefaultOnceTheOwnerIsGone) {
  Listener* owner = MakeListener("Owner");
  // A bound callback fits into a std::function of the matching signature, and the owner check goes
  // along with it.
  std::function<int(int)> twice = Bind(owner, &Listener::Twice);
  std::function<std::string(const std::string&)> named =
      Bind(owner, [](Listener& self, const std::string& s) { return self.gameObject()->name() + ":" + s; });
  // The type is kept with auto because alive() belongs to the bound object and would be lost
  // inside a std::function.
  auto bound = Bind(owner, &Listener::OnClick);
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(named("x"), "Owner:x");
  EXPECT_TRUE(bound.alive());
  DestroyNow(owner);
  // With the owner gone the method is not entered and the return type's default value comes back:
  // 0 for int here, an empty string for the next call.
  EXPECT_EQ(twice(21), 0);
  EXPECT_EQ(named("x"), "");
  EXPECT_FALSE(bound.alive());
  bound();  // does nothing, and does not touch the freed owner
}
