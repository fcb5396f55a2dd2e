// Carrying (tap an item, tap where it goes) and keys standing in for taps on their controls.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/ui/Finger.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UI.h"
#include "support/CanvasFixture.h"

using namespace kz;

namespace {
std::vector<std::string> gLog;

// An item as the game makes it: a click picks it up, begin-drag lets hits through.
class CarryProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void Awake() override {
    GetComponent<Button>()->onClick.AddListener(this, [](CarryProbe& self) { EventSystem::BeginCarry(self.gameObject()); });
  }
  void OnBeginDrag(PointerEventData&) override {
    gLog.push_back("begin");
    GetComponent<CanvasGroup>()->blocksRaycasts = false;
  }
  void OnDrag(PointerEventData& e) override {
    kztest::FollowPointer(*this, e);
  }
  void OnEndDrag(PointerEventData& e) override {
    gLog.push_back("end" + std::string(e.pointerDrag == gameObject() ? "" : "?"));
    GetComponent<CanvasGroup>()->blocksRaycasts = true;
  }
};
KZ_REGISTER(CarryProbe, Component, t) {}

class ZoneProbe : public Component, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override { gLog.push_back("drop:" + name() + (e.pointerDrag ? "<" + e.pointerDrag->name() : "")); }
};
KZ_REGISTER(ZoneProbe, Component, t) {}

class CarryAndKeysTest : public kztest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    gLog.clear();
  }
  GameObject* AddButton(const std::string& name, Vector2 pos, std::optional<Key> key) {
    GameObject* g = AddImage(name, canvas, pos, {120, 80});
    g->AddComponent<Button>()->onClick.AddListener([this, name] { gLog.push_back("click:" + name); });
    if (key) g->AddComponent<KeyShortcut>()->key = *key;
    return g;
  }
  GameObject* AddItem(Vector2 pos) {
    GameObject* g = AddImage("Item", canvas, pos, {100, 100});
    g->AddComponent<CanvasGroup>();
    g->AddComponent<Button>();
    g->AddComponent<CarryProbe>();
    return g;
  }
  static Vector2 At(Vector2 canvasPoint) { return CanvasToScreen(canvasPoint); }
};
}  // namespace

TEST_F(CarryAndKeysTest, ATapPicksTheItemUpAndTheNextTapDropsItThereBeforeTheItemHearsTheEnd) {
  GameObject* zone = AddImage("Zone", canvas, {0, 300}, {200, 200});
  zone->AddComponent<ZoneProbe>();
  zone->AddComponent<Button>()->onClick.AddListener([] { gLog.push_back("click:Zone"); });
  GameObject* item = AddItem({0, -400});

  Finger::Tap(At({0, -400}));
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(EventSystem::Carried(), item);
  // It follows the pointer while carried.
  EventSystem::PointerMove(At({50, 0}));
  Engine::Tick();
  EXPECT_NEAR(item->transform().localPosition.x, 50, 0.5);

  Finger::Tap(At({0, 300}));
  // The drop, as a drag's: the zone first, then the item; the zone's own button is not clicked.
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "drop:Zone<Item", "end"}));
  EXPECT_EQ(EventSystem::Carried(), nullptr);
  EXPECT_TRUE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(CarryAndKeysTest, ATapOnNothingOrOnTheItemItselfEndsTheCarryWithoutADrop) {
  AddImage("Zone", canvas, {0, 300}, {200, 200})->AddComponent<ZoneProbe>();
  struct Case {
    const char* what;
    Vector2 second;
  };
  for (const Case& c : {Case{"an empty spot", {-250, 0}}, Case{"the item itself", {0, -400}}}) {
    SCOPED_TRACE(c.what);
    gLog.clear();
    GameObject* item = AddItem({0, -400});
    Finger::Tap(At({0, -400}));
    Finger::Tap(At(c.second));
    EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(EventSystem::Carried(), nullptr);
    Object::Destroy(item);
    Engine::Tick();
  }
}

TEST_F(CarryAndKeysTest, AKeyTapsItsControlThroughTheEventSystem) {
  AddButton("Left", {-200, 0}, Key::Left);
  AddButton("Right", {200, 0}, Key::Right);
  Keyboard::Press(Key::Right);
  Engine::Tick();
  Keyboard::Press(Key::Left);
  Engine::Tick();
  EXPECT_EQ(gLog, (std::vector<std::string>{"click:Right", "click:Left"}));
  // Held down, a key taps once; Space taps nothing and only reads as held.
  Keyboard::KeyDown(Key::Left);
  Keyboard::KeyDown(Key::Left);
  Keyboard::KeyDown(Key::Space);
  Engine::Tick();
  EXPECT_TRUE(Keyboard::IsHeld(Key::Space));
  EXPECT_TRUE(Keyboard::IsHeld(Key::Left));
  Keyboard::KeyUp(Key::Space);
  Engine::Tick();
  EXPECT_FALSE(Keyboard::IsHeld(Key::Space));
  EXPECT_EQ(gLog, (std::vector<std::string>{"click:Right", "click:Left", "click:Left"}));
}

TEST_F(CarryAndKeysTest, NoKeyReachesAControlThatIsHiddenCoveredOrNotInteractable) {
  struct Case {
    const char* what;
    std::function<void(GameObject* control)> spoil;
  };
  const Case cases[] = {
      {"hidden", [](GameObject* g) { g->SetActive(false); }},
      {"covered by a dialog's dim", [this](GameObject*) { AddImage("Dim", canvas, {0, 0}, {640, 1136}); }},
      {"not interactable", [](GameObject* g) { g->GetComponent<Button>()->interactable = false; }},
      {"in a group that lets hits through",
       [](GameObject* g) { g->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"its picture takes no hits", [](GameObject* g) { g->GetComponent<Image>()->raycastTarget = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLog.clear();
    GameObject* control = AddButton("Menu", {0, 400}, Key::Escape);
    c.spoil(control);
    Engine::Tick();
    EXPECT_EQ(Keyboard::ShortcutTarget(Key::Escape), nullptr);
    Keyboard::Press(Key::Escape);
    Engine::Tick();
    EXPECT_TRUE(gLog.empty()) << gLog.front();
    for (auto& child : canvas->children()) Object::Destroy(child.get());
    Engine::Tick();
  }
}

TEST_F(CarryAndKeysTest, TheTopDialogsControlWinsOverTheOneUnderIt) {
  AddButton("MenuButton", {200, 500}, Key::Escape);
  Keyboard::Press(Key::Escape);
  Engine::Tick();
  // A dialog over everything, with its own close button for the same key.
  GameObject* dialog = AddImage("Dialog", canvas, {0, 0}, {640, 1136});
  GameObject* close = AddImage("Close", dialog, {200, 300}, {80, 80});
  close->AddComponent<Button>()->onClick.AddListener([dialog] {
    gLog.push_back("click:Close");
    dialog->SetActive(false);
  });
  close->AddComponent<KeyShortcut>()->key = Key::Escape;
  Keyboard::Press(Key::Escape);
  Engine::Tick();
  Keyboard::Press(Key::Escape);
  Engine::Tick();
  EXPECT_EQ(gLog, (std::vector<std::string>{"click:MenuButton", "click:Close", "click:MenuButton"}));
}

TEST_F(CarryAndKeysTest, AKeyPutsACarriedItemBackBeforeItTapsItsControl) {
  AddImage("Zone", canvas, {0, 300}, {200, 200})->AddComponent<ZoneProbe>();
  AddButton("Right", {200, 0}, Key::Right);
  AddItem({0, -400});
  Finger::Tap(At({0, -400}));
  Keyboard::Press(Key::Right);
  Engine::Tick();
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end", "click:Right"}));
  EXPECT_EQ(EventSystem::Carried(), nullptr);
}

TEST_F(CarryAndKeysTest, KeyNamesReadIgnoringCase) {
  EXPECT_EQ(Keyboard::FromName("space"), Key::Space);
  EXPECT_EQ(Keyboard::FromName("ESCAPE"), Key::Escape);
  EXPECT_EQ(Keyboard::FromName("Enter"), Key::Enter);
  EXPECT_EQ(Keyboard::FromName("Up"), std::nullopt);
  EXPECT_STREQ(Keyboard::Name(Key::Left), "Left");
}

TEST_F(CarryAndKeysTest, ACarriedItemPutDownWhileSomethingCoversThePlaceIsNotDroppedThere) {
  AddImage("Zone", canvas, {0, 300}, {200, 200})->AddComponent<ZoneProbe>();
  AddItem({0, -400});
  Finger::Tap(At({0, -400}));
  // The input blocker (any graphic over everything) comes on while the item is held.
  AddImage("Blocker", canvas, {0, 0}, {640, 1136});
  Finger::Tap(At({0, 300}));
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(CarryAndKeysTest, AKeyWhileTheCarrysEndingPressIsHeldPutsTheItemBackAndDropsNothing) {
  AddImage("Zone", canvas, {0, 300}, {200, 200})->AddComponent<ZoneProbe>();
  GameObject* right = AddButton("Right", {200, 0}, Key::Right);
  right->transform().localPosition = {0, 300, 0};  // the key's control lies on the zone
  right->transform().SetAsLastSibling();
  AddItem({0, -400});
  Finger::Tap(At({0, -400}));
  Finger::Press(At({-250, 0}));  // the press that would end the carry, held
  Keyboard::Press(Key::Right);
  Engine::Tick();
  Finger::Release(At({-250, 0}));
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end", "click:Right"}));
}
