// The finger the runner and the tests share: where it aims, how many frames a tap and a drag
// take, and that its moves go evenly to the target.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"
#include "platform/ui/UI.h"
#include "support/CanvasFixture.h"

using namespace kz;

namespace {
struct Heard {
  std::vector<std::string> what;
  std::vector<long> frames;
  std::vector<Vector2> drags;
};
Heard gHeard;

class FingerProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                    public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void Note(const char* what) {
    gHeard.what.push_back(what);
    gHeard.frames.push_back(Time::frameCount());
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override {
    Note("begin");
    GetComponent<CanvasGroup>()->blocksRaycasts = false;  // let the zone beneath take the drop
  }
  void OnDrag(PointerEventData& e) override { gHeard.drags.push_back(e.position); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};
KZ_REGISTER(FingerProbe, Component, t) {}

class FingerZone : public Component, public IDropHandler {
 public:
  void OnDrop(PointerEventData&) override {
    gHeard.what.push_back("drop");
    gHeard.frames.push_back(Time::frameCount());
  }
};
KZ_REGISTER(FingerZone, Component, t) {}

class FingerTest : public kztest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    gHeard = {};
  }
};
}  // namespace

TEST_F(FingerTest, AimsAtTheCentreOfTheRectangleOnScreen) {
  GameObject* room = AddImage("Room", canvas, {100, -200}, {400, 400});
  room->transform().localScale = {0.5f, 0.5f, 1};
  GameObject* cup = AddImage("Cup", room, {80, 40}, {60, 60});
  // The cup's centre in canvas units: the room's position plus half its offset.
  const Vector2 want = CanvasToScreen({100 + 40, -200 + 20});
  const Vector2 got = Finger::CentreOnScreen(cup);
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST_F(FingerTest, ATapIsTwoFramesAndClicksWhatItHits) {
  GameObject* pad = AddImage("Pad", canvas, {0, 0}, {200, 200});
  pad->AddComponent<FingerProbe>();
  Engine::Tick();
  const long start = Time::frameCount();
  Finger::Tap(pad);
  EXPECT_EQ(Time::frameCount() - start, Finger::kTapFrames);
  EXPECT_EQ(Finger::kTapFrames, 2);
  EXPECT_EQ(gHeard.what, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(gHeard.frames, (std::vector<long>{start + 1, start + 2, start + 2}));
}

TEST_F(FingerTest, ADragIsFourteenFramesOfEvenMovesThatEndInTheDropOnTheZone) {
  GameObject* zone = AddImage("Zone", canvas, {0, 300}, {200, 200});
  zone->AddComponent<FingerZone>();
  GameObject* item = AddImage("Item", canvas, {0, -300}, {100, 100});
  item->AddComponent<CanvasGroup>();
  item->AddComponent<FingerProbe>();
  Engine::Tick();
  const long start = Time::frameCount();
  const Vector2 from = Finger::CentreOnScreen(item), to = Finger::CentreOnScreen(zone);
  Finger::Drag(item, zone);
  EXPECT_EQ(Time::frameCount() - start, Finger::kDragFrames);
  EXPECT_EQ(Finger::kDragFrames, 14);  // scripts and docs count on it (docs/runner.md)
  // The press, then the drag starts past the threshold (the item was pressed and dragged, so it
  // hears no release of its own), and the drop comes before the drag's end.
  EXPECT_EQ(gHeard.what, (std::vector<std::string>{"down", "begin", "drop", "end"}));
  EXPECT_EQ(gHeard.frames.front(), start + 1);
  EXPECT_EQ(gHeard.frames.back(), start + Finger::kDragFrames);
  // Every move is the same step along the line, and the last is on the target.
  ASSERT_GE(gHeard.drags.size(), 2u);
  EXPECT_LE(gHeard.drags.size(), size_t(Finger::kDragSteps));
  const Vector2 step = (to - from) * (1.f / Finger::kDragSteps);
  for (size_t i = 1; i < gHeard.drags.size(); ++i) {
    EXPECT_NEAR(gHeard.drags[i].x - gHeard.drags[i - 1].x, step.x, 1e-3) << i;
    EXPECT_NEAR(gHeard.drags[i].y - gHeard.drags[i - 1].y, step.y, 1e-3) << i;
  }
  EXPECT_NEAR(gHeard.drags.back().x, to.x, 1e-3);
  EXPECT_NEAR(gHeard.drags.back().y, to.y, 1e-3);
}
