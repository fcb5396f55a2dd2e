// The desktop comforts on the game's own stage scene and stages: the tap marks (every marked
// object reacts), keys that reach only what a tap would, the bar's pictures inside its slots,
// the lifted item and the lit drop place, and the menus' spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/DragFeedback.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/MenuPanelLayout.h"
#include "game/stage/StageItemDropController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TapMarks.h"
#include "game/stage/TrapZoneController.h"
#include "platform/ui/Finger.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {

class DesktopComfortsTest : public stagetest::StageTest {
 protected:
  DesktopComfortsTest() : StageTest(stagetest::GameAssets()) {}
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  static NoTouchColliderManager* Blocker() { return NoTouchColliderManager::Instance(); }
  void Open(int stageId) {
    OpenStage(stageId);
    RunFor(0.5);
  }
  void Reopen() {
    if (SceneManager::IsLoaded("Stage")) SceneManager::UnloadNow("Stage");
    ASSERT_NE(SceneManager::LoadNow("Stage"), nullptr);
    RunFor(0.5);
  }
  ItemPrefabController* Get(int id) {
    Scene()->ItemGetDialog(id);
    Scene()->OnClickDialogOkButton();
    Frames(1);
    return Scene()->UserItems.back()->GetComponent<ItemPrefabController>();
  }
  // Moves to `room` (1-3) by the arrows' operations, as far as the stage lets it.
  void GoTo(int room) {
    for (int step = 0; step < 2 && Scene()->nowRoom != room; ++step) {
      if (Scene()->nowRoom < room) Scene()->OnClickRightButton();
      else Scene()->OnClickLeftButton();
      RunFor(0.9);
    }
  }
  // Every item id a drop place of the loaded stage would take.
  std::vector<int> AcceptedIds() {
    std::set<int> ids;
    for (auto* zone : FindObjectsOfType<DropController>(true)) ids.insert(zone->beforeItemIds.begin(), zone->beforeItemIds.end());
    for (auto* zone : FindObjectsOfType<StageItemDropController>(true)) ids.insert(zone->dropItemIds.begin(), zone->dropItemIds.end());
    if (!FindObjectsOfType<TrapZoneController>(true).empty() && ids.empty()) ids.insert(26);
    return {ids.begin(), ids.end()};
  }
  // The stage at its start in `room`, holding `held`.
  void Prepare(int room, const std::vector<int>& held) {
    GoTo(room);
    for (int id : held) Get(id);
    Blocker()->Show(false);
    Frames(1);
  }
  std::vector<TapMarks::Mark> Marks() { return TapMarks::Find(*Scene()); }
  stagetest::TraceLog trace;
};

// ---- every marked object reacts ---------------------------------------------------------------

class EveryMarkReacts : public DesktopComfortsTest, public ::testing::WithParamInterface<int> {};

// In each room of the stage as it starts: every tap mark, tapped, changes something; and, with
// every item the stage's places take in the bar, every drop mark takes the item dropped on it.
TEST_P(EveryMarkReacts, ATapOnATapMarkOrADropOnADropMarkDoesSomething) {
  const int stageId = GetParam();
  Open(stageId);
  ASSERT_NE(Scene()->StageController(), nullptr);
  const std::vector<int> accepted = AcceptedIds();
  int taps = 0, drops = 0;
  for (bool holding : {false, true}) {
    const std::vector<int> held = holding ? accepted : std::vector<int>{};
    for (int room : {2, 1, 3}) {
      Reopen();
      Prepare(room, held);
      const std::vector<TapMarks::Mark> first = Marks();
      if (room == 2 && !holding) {
        EXPECT_FALSE(first.empty()) << "stage " << stageId << " marks nothing in its centre room";
      }
      for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].drop != holding) continue;
        Reopen();
        Prepare(room, held);
        std::vector<TapMarks::Mark> marks = Marks();
        ASSERT_EQ(marks.size(), first.size()) << "the marks of stage " << stageId << " room " << room << " are not stable";
        GameObject* marked = marks[i].object;
        SCOPED_TRACE("stage " + std::to_string(stageId) + " room " + std::to_string(room) + ": " + marked->Path());
        if (marks[i].drop) {
          // The first held item the place takes, dropped on it, leaves the bar (hidden, used up
          // or laid into the place).
          GameObject* item = nullptr;
          for (auto& [id, g] : Scene()->ItemsInBarOrder()) {
            if (g->activeInHierarchy() && WouldTakeItem(marked, id)) {
              item = g;
              break;
            }
          }
          ASSERT_NE(item, nullptr);
          Ptr<GameObject> watched(item);
          Finger::Drag(item->GetComponent<ItemPrefabController>()->itemImage->gameObject(), marked);
          Frames(1);
          EXPECT_TRUE(!watched || !watched->activeInHierarchy() || watched->parent() != Scene()->ItemList.get())
              << "the item went back to the bar";
          ++drops;
        } else {
          const double from = stagetest::Now();
          Finger::Tap(marked);
          RunFor(1.0);
          EXPECT_FALSE(trace.Since(from, {"anim", "blocker", "show", "hide", "tween", "scene", "open-url"}).empty())
              << "a tap on it changed nothing";
          ++taps;
        }
      }
    }
  }
  EXPECT_GT(taps, 0);
  // (Some stages show their places only later in play; a stage with none marked at its start
  // checks no drop here.)
  RecordProperty("taps", taps);
  RecordProperty("drops", drops);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryMarkReacts, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

// ---- what is marked, and when ------------------------------------------------------------------

TEST_F(DesktopComfortsTest, NothingIsMarkedWhileTheBlockerIsOnOrADialogCoversTheRoom) {
  Open(2);
  Blocker()->Show(false);
  ASSERT_FALSE(Marks().empty());
  Blocker()->Show(true);
  EXPECT_TRUE(Marks().empty());
  Blocker()->Show(false);
  Scene()->OnClickMenuButton();
  Frames(1);
  EXPECT_TRUE(Marks().empty());
}

TEST_F(DesktopComfortsTest, SpaceShowsTheMarksOnlyWhileHeldAndTheMenuButtonForAMoment) {
  Open(2);
  auto* marks = FindObjectOfType<TapMarks>();
  ASSERT_NE(marks, nullptr);
  Keyboard::KeyDown(Key::Space);
  Frames(1);
  EXPECT_TRUE(marks->marksShown);
  EXPECT_EQ(marks->marksCount, int(Marks().size()));
  Keyboard::KeyUp(Key::Space);
  Frames(1);
  EXPECT_FALSE(marks->marksShown);
  // The menu's button closes the menu and shows them for showSeconds.
  Scene()->OnClickMenuButton();
  Frames(1);
  Finger::Tap(Find("StageSceneController/MenuDialog/Panel/ToolRow/ShowTapsButton"));
  EXPECT_FALSE(Scene()->menuDialog->activeSelf());
  EXPECT_TRUE(marks->marksShown);
  RunFor(marks->showSeconds + 0.1);
  EXPECT_FALSE(marks->marksShown);
}

TEST_F(DesktopComfortsTest, ADropPlaceIsMarkedOnlyForAnItemTheBarHolds) {
  Open(2);
  GameObject* dig = Scene()->stagePrefabStage->transform().Find("CenterRoom/DigZone");
  ASSERT_NE(dig, nullptr);
  auto marked = [&] {
    for (auto& m : Marks())
      if (m.object == dig) return m.drop;
    return false;
  };
  EXPECT_FALSE(marked());
  Get(12);  // not the shovel
  EXPECT_FALSE(marked());
  Get(8);   // the shovel
  EXPECT_TRUE(marked());
}

// ---- keys reach only what a tap would -----------------------------------------------------------

TEST_F(DesktopComfortsTest, ArrowKeysMoveOnlyWhereTheArrowIsShownAndTakesTheTap) {
  Open(7);  // the centre room shows no left arrow
  ASSERT_FALSE(Scene()->LeftButton->activeSelf());
  Keyboard::Press(Key::Left);
  RunFor(0.9);
  EXPECT_EQ(Scene()->nowRoom, 2);
  Keyboard::Press(Key::Right);
  RunFor(0.9);
  EXPECT_EQ(Scene()->nowRoom, 3);
  // The blocker on: no key gets through.
  Blocker()->Show(true);
  Keyboard::Press(Key::Left);
  RunFor(0.9);
  EXPECT_EQ(Scene()->nowRoom, 3);
  EXPECT_EQ(Keyboard::ShortcutTarget(Key::Left), nullptr);
  Blocker()->Show(false);
  Keyboard::Press(Key::Left);
  RunFor(0.9);
  EXPECT_EQ(Scene()->nowRoom, 2);
}

TEST_F(DesktopComfortsTest, StageTwelvesArrowKeysWaitForTheMoveAsItsArrowsDo) {
  Open(12);
  GameObject* strip = Scene()->stageRoot.get();
  const float x0 = strip->transform().localPosition.x;
  Keyboard::Press(Key::Right);
  Frames(1);
  // Mid-move the arrows take no taps, so neither key does anything.
  EXPECT_EQ(Keyboard::ShortcutTarget(Key::Right), nullptr);
  Keyboard::Press(Key::Right);
  Keyboard::Press(Key::Left);
  RunFor(1.0);
  EXPECT_NEAR(strip->transform().localPosition.x, x0 - StageSceneController::kRoomWidth, 0.5);
  // After it, they do again.
  Keyboard::Press(Key::Left);
  RunFor(1.0);
  EXPECT_NEAR(strip->transform().localPosition.x, x0, 0.5);
}

TEST_F(DesktopComfortsTest, EscapeClosesTheTopDialogOrOpensTheMenuAndEnterTakesTheDefault) {
  Open(2);
  Keyboard::Press(Key::Escape);
  Frames(1);
  EXPECT_TRUE(Scene()->menuDialog->activeSelf());
  // The hint dialog over the menu: Escape closes the hint dialog first, then the menu.
  Finger::Tap(Find("StageSceneController/MenuDialog/Panel/HintButton"));
  ASSERT_TRUE(Scene()->hintDialog->activeSelf());
  Keyboard::Press(Key::Escape);
  Frames(1);
  EXPECT_FALSE(Scene()->hintDialog->activeSelf());
  EXPECT_TRUE(Scene()->menuDialog->activeSelf());
  Keyboard::Press(Key::Escape);
  Frames(1);
  EXPECT_FALSE(Scene()->menuDialog->activeSelf());
  // The item-get dialog has no close: Escape leaves it, Enter presses its OK.
  Scene()->ItemGetDialog(8);
  Frames(1);
  Keyboard::Press(Key::Escape);
  Frames(1);
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  EXPECT_FALSE(Scene()->menuDialog->activeSelf());
  Keyboard::Press(Key::Enter);
  Frames(1);
  EXPECT_FALSE(Scene()->dialog->activeSelf());
  EXPECT_TRUE(Scene()->HasItem(8));
}

// ---- the bar and the drag ----------------------------------------------------------------------

TEST_F(DesktopComfortsTest, EveryItemPictureSitsOnTheFaceOfASlotClearOfItsRim) {
  Open(3);
  // The slot's face: inside its outline and rim.
  const Rect outer = CanvasBounds(Find("StageSceneController/ItemBar/ItemListContents/Slot1"));
  constexpr float kRim = 12;
  const Rect slot{outer.x + kRim, outer.y + kRim, outer.width - 2 * kRim, outer.height - 2 * kRim};
  int checked = 0;
  for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(stagetest::GameAssets()) / "Resources/Sprite/ItemImage")) {
    const std::string name = f.path().stem().string();
    if (name.rfind("item_", 0) != 0) continue;
    const int id = std::stoi(name.substr(5));
    SCOPED_TRACE(name);
    ItemPrefabController* item = Get(id);
    const Rect r = CanvasBounds(item->itemImage->gameObject());
    EXPECT_GE(r.x, slot.x - 0.5f);
    EXPECT_GE(r.y, slot.y - 0.5f);
    EXPECT_LE(r.x + r.width, slot.x + slot.width + 0.5f);
    EXPECT_LE(r.y + r.height, slot.y + slot.height + 0.5f);
    ASSERT_TRUE(Scene()->TakeItem(id));
    Frames(1);
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

TEST_F(DesktopComfortsTest, ADraggedItemLiftsAndOnlyAPlaceThatTakesItLightsUp) {
  Open(2);
  ItemPrefabController* shovel = Get(8);
  auto* feedback = DragFeedback::Current();
  ASSERT_NE(feedback, nullptr);
  GameObject* dig = Scene()->stagePrefabStage->transform().Find("CenterRoom/DigZone");
  GameObject* door = Scene()->stagePrefabStage->transform().Find("CenterRoom/DoorClose");
  ASSERT_NE(dig, nullptr);
  ASSERT_NE(door, nullptr);
  const float rest = shovel->transform().localScale.x;
  const Vector2 from = stagetest::ScreenOf(shovel->itemImage->gameObject());
  Finger::Press(from);
  Finger::MoveTo(from, stagetest::ScreenOf(door), 6);
  EXPECT_TRUE(shovel->lifted());
  EXPECT_GT(shovel->transform().localScale.x, rest);
  EXPECT_TRUE(shovel->shadowImage->gameObject()->activeInHierarchy());
  EXPECT_EQ(feedback->litPlace(), nullptr);  // the door takes no item
  Finger::MoveTo(stagetest::ScreenOf(door), stagetest::ScreenOf(dig), 6);
  EXPECT_EQ(feedback->litPlace(), dig);
  EXPECT_TRUE(feedback->placeGlow->gameObject()->activeInHierarchy());
  Finger::Release(stagetest::ScreenOf(dig));
  // Taken: the glow goes, the picture sinks in from where it was let go.
  EXPECT_EQ(feedback->litPlace(), nullptr);
  EXPECT_FALSE(feedback->placeGlow->gameObject()->activeInHierarchy());
  EXPECT_TRUE(feedback->sinking->gameObject()->activeInHierarchy());
  RunFor(DragFeedback::kSinkSeconds + 0.05);
  EXPECT_FALSE(feedback->sinking->gameObject()->activeInHierarchy());
}

TEST_F(DesktopComfortsTest, AnItemLetGoOverNothingIsBackAtOnceAndItsPictureGlidesHome) {
  Open(2);
  ItemPrefabController* item = Get(12);
  const Vector3 home = item->transform().localPosition;
  const Vector3 pictureHome = item->itemImage->transform().localPosition;
  const Vector2 from = stagetest::ScreenOf(item->itemImage->gameObject());
  const Vector2 to = CanvasToScreen({-200, 300});
  Finger::Drag(from, to);
  EXPECT_EQ(item->transform().localPosition, home);
  EXPECT_FALSE(item->lifted());
  EXPECT_NEAR(item->transform().localScale.x, item->restScale(), 1e-5);
  // Drawn where it was let go, then home within the glide.
  EXPECT_GT((item->itemImage->transform().localPosition - pictureHome).x * -1 +
                (item->itemImage->transform().localPosition - pictureHome).y, 100.f);
  RunFor(ItemPrefabController::kGlideSeconds + 0.05);
  EXPECT_EQ(item->itemImage->transform().localPosition, pictureHome);
}

// A window sleeps while nothing moves: the sinking picture keeps frames coming until it is gone,
// and then lets the loop sleep again (a bare scene, where nothing else moves).
class DragFeedbackAlone : public kztest::EngineTest {};

TEST_F(DragFeedbackAlone, TheSinkingPictureKeepsTheWindowAwakeUntilItIsGone) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->transform().sizeDelta = {640, 1136};
  GameObject* place = GameObject::Create("Place", canvas);
  place->transform().sizeDelta = {100, 100};
  GameObject* layer = GameObject::Create("Highlights", canvas);
  GameObject* sinking = GameObject::Create("Sinking", layer);
  auto* picture = sinking->AddComponent<Image>();
  auto* feedback = layer->AddComponent<DragFeedback>();
  feedback->sinking = picture;
  Frames(2);
  ASSERT_GT(Engine::IdleSeconds(), 1.0);
  feedback->Sink(std::make_shared<Sprite>(), {0, -300}, {90, 90}, place);
  EXPECT_EQ(Engine::IdleSeconds(), 0);
  int frames = 0;
  while (sinking->activeSelf() && frames < 60) {
    EXPECT_EQ(Engine::IdleSeconds(), 0) << "frame " << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, int(std::ceil(DragFeedback::kSinkSeconds * 60 - 1e-3)));
  Frames(1);
  EXPECT_GT(Engine::IdleSeconds(), 1.0);
}

// ---- menus -------------------------------------------------------------------------------------

// The gaps of a laid-out panel: above the first row (from the room's top), between the rows,
// below the last (to the room's bottom).
std::vector<float> Gaps(const MenuPanelLayout& layout) {
  std::vector<float> gaps;
  float edge = layout.RoomTop();
  for (auto& row : layout.rows) {
    if (!row->activeSelf()) continue;
    const RectTransform& t = row->transform();
    gaps.push_back(edge - (t.localPosition.y + t.size().y / 2));
    edge = t.localPosition.y - t.size().y / 2;
  }
  gaps.push_back(edge - layout.RoomBottom());
  return gaps;
}

TEST_F(DesktopComfortsTest, TheStageMenuSharesItsRoomEvenlyBelowItsTitle) {
  Open(2);
  Scene()->OnClickMenuButton();
  Frames(1);
  GameObject* panel = Find("StageSceneController/MenuDialog/Panel");
  auto* layout = panel->GetComponent<MenuPanelLayout>();
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->rows.size(), 4u);
  // The title stays on the panel's banner, where the art puts it.
  EXPECT_EQ(layout->title->transform().localPosition.y, 294);
  std::vector<float> gaps = Gaps(*layout);
  ASSERT_EQ(gaps.size(), 5u);
  for (float g : gaps) EXPECT_NEAR(g, gaps[0], 0.5);
  EXPECT_GT(gaps[0], 20);
  // A row hidden gives its room to the others, by the same rule.
  layout->rows[1]->SetActive(false);
  Frames(1);
  gaps = Gaps(*layout);
  ASSERT_EQ(gaps.size(), 4u);
  EXPECT_NEAR(gaps[1], gaps[2], 0.5);
  EXPECT_NEAR(gaps[0], gaps[3], 0.5);
  EXPECT_GE(gaps[0] + 0.5, gaps[1]);
}

TEST_F(DesktopComfortsTest, AShortMenuKeepsItsRowsTogetherInTheMiddleOfItsRoom) {
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().sizeDelta = {540, 700};
  GameObject* title = GameObject::Create("Title", panel);
  title->transform().sizeDelta = {320, 80};
  title->transform().localPosition.y = 294;
  auto* layout = panel->AddComponent<MenuPanelLayout>();
  layout->title = title;
  for (int i = 0; i < 2; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), panel);
    row->transform().sizeDelta = {420, 100};
    layout->rows.emplace_back(row);
  }
  layout->Arrange();
  const std::vector<float> gaps = Gaps(*layout);
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_NEAR(gaps[1], layout->maxGap, 0.5);  // the room would give each gap far more
  EXPECT_NEAR(gaps[0], gaps[2], 0.5);
  EXPECT_GT(gaps[0], gaps[1]);
}

}  // namespace
