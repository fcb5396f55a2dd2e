/*
 * Sends scripted pointer presses, moves and releases to the UI event system and checks which
 * object is hit and which handlers run, in what order. The drag and drop probes sit on different
 * objects but append to one shared log, so a test can compare the whole sequence across objects as
 * one list of strings. The fixture empties that log before each test. Most points are given in
 * layout units and converted to screen pixels on the way in, while the letterbox test uses raw
 * pixels to check that conversion itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "support/CanvasFixture.h"

using namespace kz;

namespace {
std::vector<std::string> gLog;

// An item that follows the pointer while it is dragged. It needs a CanvasGroup on the same object,
// because both the begin and the end handler use that component without checking for it.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // When false, the item goes on catching rays during the drag, so it covers whatever lies beneath
  // the pointer.
  bool hideFromRays = true;
  void OnBeginDrag(PointerEventData&) override {
    gLog.push_back("begin");
    // The usual item pattern: stop catching rays while dragged so the zone beneath is hit.
    if (hideFromRays) GetComponent<CanvasGroup>()->blocksRaycasts = false;
  }
  void OnDrag(PointerEventData& e) override {
    kztest::FollowPointer(*this, e);
  }
  void OnEndDrag(PointerEventData&) override {
    gLog.push_back("end");
    GetComponent<CanvasGroup>()->blocksRaycasts = true;
  }
};
KZ_REGISTER(DragProbe, Component, t) {}

class DropProbe : public Component, public IDropHandler {
 public:
  // Logs the zone's name, followed by "<" and the item's name only when the event still has a
  // dragged object, so "drop:Zone<Item" and "drop:Zone" tell the two cases apart.
  void OnDrop(PointerEventData& e) override { gLog.push_back("drop:" + name() + (e.pointerDrag ? "<" + e.pointerDrag->name() : "")); }
};
KZ_REGISTER(DropProbe, Component, t) {}

class PointerEventsTest : public kztest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    gLog.clear();
  }
  // Layout point (top-left origin) -> screen pixel; the screen is the layout here.
  static Vector2 At(Vector2 canvas) { return CanvasToScreen(canvas); }
  void Drag(Vector2 from, Vector2 to) {
    EventSystem::PointerDown(At(from));
    Engine::Tick();
    // The eighth step has t = 1, so the pointer already rests on the target, with a tick run
    // there, before the release.
    for (int i = 1; i <= 8; ++i) {
      float t = i / 8.f;
      EventSystem::PointerMove(At({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
      Engine::Tick();
    }
    EventSystem::PointerUp(At(to));
    Engine::Tick();
  }
};
}  // namespace

TEST_F(PointerEventsTest, DropArrivesBeforeEndDragAndReachesTheZoneUnderANonBlockingItem) {
  GameObject* zone = AddImage("Zone", canvas, {0, 300}, {200, 200});
  zone->AddComponent<DropProbe>();
  GameObject* item = AddImage("Item", canvas, {0, -400}, {100, 100});
  item->AddComponent<CanvasGroup>();
  item->AddComponent<DragProbe>();
  Drag({0, -400}, {0, 300});
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "drop:Zone<Item", "end"}));
}

// The drag is written out here instead of using Drag, because the item has to vanish between the
// last move and the release. The tick after Destroy lets the removal take effect first. The zone
// still gets its drop, but without an item name, and no "end" follows since the probe went with
// the item.
TEST_F(PointerEventsTest, AnItemDestroyedWhileDraggedReadsAsNoneAtTheDrop) {
  GameObject* zone = AddImage("Zone", canvas, {0, 300}, {200, 200});
  zone->AddComponent<DropProbe>();
  GameObject* item = AddImage("Item", canvas, {0, -400}, {100, 100});
  item->AddComponent<CanvasGroup>();
  item->AddComponent<DragProbe>();
  EventSystem::PointerDown(At({0, -400}));
  Engine::Tick();
  for (int i = 1; i <= 8; ++i) {
    EventSystem::PointerMove(At({0, -400 + 87.5f * i}));
    Engine::Tick();
  }
  Object::Destroy(item);
  Engine::Tick();
  EventSystem::PointerUp(At({0, 300}));
  Engine::Tick();
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "drop:Zone"}));
}

// Same layout and path as the first test, but the item still blocks rays. It has followed the
// pointer onto the zone and is what the release hits, so no drop is logged, yet the drag still
// ends.
TEST_F(PointerEventsTest, ABlockingDraggedItemHidesTheZone) {
  GameObject* zone = AddImage("Zone", canvas, {0, 300}, {200, 200});
  zone->AddComponent<DropProbe>();
  GameObject* item = AddImage("Item", canvas, {0, -400}, {100, 100});
  item->AddComponent<CanvasGroup>();
  item->AddComponent<DragProbe>()->hideFromRays = false;
  Drag({0, -400}, {0, 300});
  EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PointerEventsTest, FullScreenBlockerSwallowsTapsAndDrags) {
  int clicks = 0;
  GameObject* button = AddImage("Button", canvas, {0, 0}, {200, 100});
  button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  auto tap = [&] {
    EventSystem::PointerDown(At({0, 0}));
    Engine::Tick();
    EventSystem::PointerUp(At({0, 0}));
    Engine::Tick();
  };
  tap();
  EXPECT_EQ(clicks, 1);

  GameObject* top = GameObject::Create("TopCanvas");
  top->AddComponent<Canvas>()->sortingOrder = 100;
  top->transform().sizeDelta = {640, 1136};
  GameObject* blocker = GameObject::Create("Blocker", top);
  auto* img = blocker->AddComponent<Image>();
  // Fully transparent, yet still a ray target: an Image blocks by being enabled, not by being
  // visible.
  img->color = {0, 0, 0, 0};
  // Anchors at opposite corners with a zero sizeDelta stretch the blocker over its whole 640 by
  // 1136 parent.
  blocker->transform().anchorMin = {0, 0};
  blocker->transform().anchorMax = {1, 1};
  blocker->transform().sizeDelta = {0, 0};
  tap();
  EXPECT_EQ(clicks, 1) << "the blocker let a tap through";
  EXPECT_EQ(EventSystem::RaycastTop(At({0, 0})), blocker);
  img->SetEnabled(false);
  tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, ClickNeedsReleaseOverTheSameHandlerAndNoDrag) {
  int clicks = 0;
  GameObject* a = AddImage("A", canvas, {0, 0}, {200, 100});
  a->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  AddImage("B", canvas, {0, 300}, {200, 100})->AddComponent<Button>();
  // Pressed on A and released on B. Both carry a Button, but not the same one, so A's listener
  // must not run.
  EventSystem::PointerDown(At({0, 0}));
  EventSystem::PointerUp(At({0, 300}));
  Engine::Tick();
  EXPECT_EQ(clicks, 0);
  // Inactive objects never hit.
  a->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastTop(At({0, 0})), nullptr);
}

TEST_F(PointerEventsTest, LetterboxViewportMapsScreenToLayout) {
  Screen::SetSize(1080, 2340);
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Camera>()->rect = {0, 0.09f, 1, 0.82f};
  // With a height of 2340 the viewport starts at 0.09 * 2340 = 210.6 and is 0.82 * 2340 = 1918.8
  // tall. Its middle is 210.6 + 959.4 = 1170, which is why pixel (540, 1170) maps to the layout's
  // origin, while y = 50 falls in a bar.
  Rect vp = ViewportPixels();
  EXPECT_NEAR(vp.y, 0.09f * 2340, 0.5f);
  EXPECT_NEAR(vp.height, 0.82f * 2340, 0.5f);
  Vector2 centre = ScreenToCanvas({540, 1170});
  EXPECT_NEAR(centre.x, 0, 0.01f);
  EXPECT_NEAR(centre.y, 0, 0.01f);
  // The bars are outside the layout: nothing is hit there.
  AddImage("Full", canvas, {0, 0}, {640, 1136});
  EXPECT_EQ(EventSystem::RaycastTop({540, 50}), nullptr);
  EXPECT_NE(EventSystem::RaycastTop({540, 1170}), nullptr);
}
