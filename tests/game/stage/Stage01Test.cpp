// Stage 1, the tutorial, on the game's own stage scene and templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StagePrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stages/stage01.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// Plays the tutorial on the game's own assets. The helpers look the objects up again on each call
// and keep no pointer, so they still answer correctly after a retry has unloaded and reloaded the
// stage scene.
class Stage01Test : public stagetest::StageTest {
 protected:
  Stage01Test() : StageTest(stagetest::GameAssets()) {}
  void Open() {
    OpenStage(1);
    Frames(1);
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  Stage01PrefabController* Tutorial() { return FindObjectOfType<Stage01PrefabController>(); }
  // The path starts below the stage template's own root, whichever stage is open:
  // "CenterRoom/TrapZone" here, and the practice room's "CenterRoom/Kuzaro" in the test with stage
  // 99.
  GameObject* Part(const std::string& path) { return Scene()->stagePrefabStage->transform().Find(path); }
  // The overlay shown now (the last one under the tutorial object that is not being destroyed).
  GameObject* Step() {
    GameObject* shown = nullptr;
    // A step that has been replaced can stay among the children until its destruction is carried
    // out, so pending ones are passed over and the last remaining child wins.
    for (auto& c : Scene()->tutorial->children())
      if (!c->destroyPending()) shown = c.get();
    return shown;
  }
  // "none" lets a test check that no overlay is left without touching a null step.
  std::string StepName() { return Step() ? Step()->name() : "none"; }
  // Null both when no step is shown and when the step has no such child; the box check below
  // relies on this to ask for optional parts.
  GameObject* StepChild(const char* name) { return Step() ? Step()->transform().Find(name) : nullptr; }
  // Reads the Button component's own switch, not whether the object is shown: the tutorial's
  // arrows are visible and still inert.
  bool ButtonOn(const Ptr<GameObject>& g) { return g->GetComponent<Button>()->enabled(); }
  bool BlockerOn() { return NoTouchColliderManager::Instance()->IsShown(); }
  int Kuzaros() {
    // Counts by component among the room's direct children, so the result does not depend on the
    // object's name.
    int n = 0;
    for (auto& c : Part("CenterRoom")->children())
      if (c->GetComponent<KuzaroPrefabController>()) ++n;
    return n;
  }
  // Plays the tutorial up to step 7 with a finger.
  void PlayToTheDoor() {
    // Each tap needs the state the one before it left: step 1, the circle to the right room, the
    // adhesive, the dialog's OK, step 4, the circle back. The 0.8 s waits let the room finish
    // sliding before the next touch is aimed.
    stagetest::Tap(Step());
    stagetest::Tap(StepChild("Circle"));
    RunFor(0.8);
    stagetest::Tap(StepChild("Circle"));
    stagetest::Tap(Scene()->dialog->transform().Find("Panel/OKButton"));
    stagetest::Tap(Step());
    stagetest::Tap(StepChild("Circle"));
    RunFor(0.8);
    stagetest::Drag(Scene()->ItemsInBarOrder().at(0).second, Part("CenterRoom/TrapZone"));
    RunFor(1);
    // An ASSERT may only stand in a function that returns void, so this helper cannot hand back a
    // value.
    ASSERT_EQ(StepName(), "TutorialStep07");
  }
};
}  // namespace

TEST_F(Stage01Test, AtTheStartTheOverlayLeadsAndTheSceneOwnButtonsAreOff) {
  Open();
  StageSceneController* s = Scene();
  EXPECT_TRUE(s->tutorial->activeSelf());
  EXPECT_FALSE(s->MenuButton->activeSelf());
  EXPECT_TRUE(s->LeftButton->activeSelf());
  EXPECT_TRUE(s->RightButton->activeSelf());
  // The arrows stay drawn with their Button switched off, while the menu button's whole object is
  // inactive.
  EXPECT_FALSE(ButtonOn(s->LeftButton));
  EXPECT_FALSE(ButtonOn(s->RightButton));
  EXPECT_EQ(StepName(), "TutorialStep01");
  EXPECT_EQ(Tutorial()->currentStep, 1);
  // A tap on the inert arrow moves nothing.
  stagetest::Tap(s->RightButton.get());
  // Rooms are counted from the left: 2 is the centre room and 3 the right one.
  EXPECT_EQ(s->nowRoom, 2);
}

TEST_F(Stage01Test, TheStepsLeadThroughTheRoomsOneAtATime) {
  Open();
  StageSceneController* s = Scene();
  stagetest::Tap(Step());
  EXPECT_EQ(StepName(), "TutorialStep02");
  EXPECT_EQ(s->tutorial->transform().childCount(), 1);

  stagetest::Tap(StepChild("Circle"));  // to the right room
  EXPECT_EQ(s->nowRoom, 3);
  EXPECT_EQ(StepName(), "TutorialStep03");
  RunFor(0.8);
  // The strip moves against the view: showing the room one width (1080) to the right puts the root
  // at -1080.
  EXPECT_FLOAT_EQ(s->stageRoot->transform().localPosition.x, -1080.f);

  stagetest::Tap(StepChild("Circle"));  // the adhesive: the dialog and step 4 at once
  // One tap opens the dialog, hides the adhesive in the room and moves the overlay on. The item
  // itself reaches the bar only with OK.
  EXPECT_TRUE(s->dialog->activeSelf());
  EXPECT_EQ(s->GetItemId, 26);
  EXPECT_FALSE(Part("RightRoom/Adhesive")->activeSelf());
  EXPECT_EQ(StepName(), "TutorialStep04");
  stagetest::Tap(s->dialog->transform().Find("Panel/OKButton"));
  ASSERT_EQ(s->ItemsInBarOrder().size(), 1u);
  EXPECT_EQ(s->ItemsInBarOrder()[0].first, 26);

  stagetest::Tap(Step());
  EXPECT_EQ(StepName(), "TutorialStep05");
  stagetest::Tap(StepChild("Circle"));  // back to the center room
  EXPECT_EQ(s->nowRoom, 2);
  EXPECT_EQ(StepName(), "TutorialStep06");
  RunFor(0.8);

  // Step 6 has no button of its own: only the trap zone's result leads on.
  EXPECT_TRUE(Step()->GetComponentsInChildren<Button>(true).empty());
  auto* zone = Part("CenterRoom/TrapZone")->GetComponent<DropController>();
  stagetest::Drag(s->ItemsInBarOrder()[0].second, zone->gameObject());
  // The drop is accepted at once and touches are blocked, but the overlay still shows step 6.
  // Within the next second the stuck adhesive appears, step 7 follows, the blocker goes and the
  // item is used up.
  EXPECT_TRUE(BlockerOn());
  EXPECT_TRUE(zone->IsSuccessFlg);
  EXPECT_EQ(StepName(), "TutorialStep06");
  RunFor(1);
  EXPECT_TRUE(Part("CenterRoom/TrapZone/AdhesiveAfter")->activeSelf());
  EXPECT_EQ(StepName(), "TutorialStep07");
  EXPECT_FALSE(BlockerOn());
  EXPECT_TRUE(s->ItemsInBarOrder().empty());
}

TEST_F(Stage01Test, TheDoorWithTheAdhesiveInPlaceRunsTheEndingToStepEight) {
  Open();
  PlayToTheDoor();
  StageSceneController* s = Scene();
  // Started only after the walk to the door, because the trap zone switches the blocker on too;
  // the first "on" in this trace then belongs to the door.
  stagetest::TraceLog trace;
  stagetest::Tap(StepChild("Circle"));
  ASSERT_EQ(Kuzaros(), 1);
  EXPECT_TRUE(BlockerOn());
  EXPECT_TRUE(Part("CenterRoom/DoorOpen")->activeSelf());
  // Step 8 appears in the first frame at least 4.3 s after the tap.
  const double tapped = *trace.First("blocker", "on");
  double step8 = -1;
  // The frame limit keeps a missing step 8 from looping for ever: step8 then stays -1, which is
  // 5.3 away from the expected 4.3 and fails the check.
  for (int frame = 0; frame < 300 && step8 < 0; ++frame) {
    Frames(1);
    if (StepName() == "TutorialStep08") step8 = stagetest::Now() - tapped;
  }
  EXPECT_NEAR(step8, 4.3, 1e-3);
  const std::string K = "Stage/StageSceneController/StageView/StageRoot/Stage01/CenterRoom/Kuzaro";
  auto looking = trace.First("anim", K + " Looking");
  auto topple = trace.First("anim", K + " Topple");
  // The space after the name ends it, so an object whose name merely begins with Boku is not taken
  // for him.
  auto leaves = trace.First("tween", "Stage01/Boku ");
  // All three must have been found before their times are read below.
  ASSERT_TRUE(looking && topple && leaves);
  EXPECT_NEAR(*looking - tapped, 0.0, 1e-3);
  EXPECT_NEAR(*topple - tapped, 1.0, 1e-3);
  EXPECT_NEAR(*leaves - tapped, 2.3, 1e-3);
  // The last entry counts here: the blocker may switch more than once, but it has to end off.
  EXPECT_EQ(trace.Of("blocker").back(), "off");
  EXPECT_FALSE(BlockerOn());

  // Step 8: the skip button goes, the menu comes back, the bar's slots go, the right arrow stays off.
  EXPECT_FALSE(Part("SkipButton")->activeSelf());
  EXPECT_TRUE(s->MenuButton->activeSelf());
  EXPECT_FALSE(s->ItemListContents->activeSelf());
  EXPECT_FALSE(ButtonOn(s->RightButton));
  EXPECT_EQ(Kuzaros(), 1);  // he stays under the overlay
  EXPECT_FALSE(Part("Boku")->activeSelf());

  stagetest::Tap(StepChild("OKButton"));
  EXPECT_TRUE(s->gameClearDialog->activeSelf());
  EXPECT_EQ(SaveStore::LoadInt("ClearStageId").value_or(0), 1);
}

namespace {
// A rectangle in layout coordinates (origin at the centre, y up).
struct Area {
  float left, bottom, right, top;
  // Strict comparisons, so areas that merely touch do not overlap: 0..10 and 10..20 share only an
  // edge. Inside is inclusive, so an area lies inside one of the same size.
  bool Overlaps(const Area& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool Inside(const Area& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};
Area AreaOf(GameObject* g) {
  Rect r = g->transform().rect();
  Affine m = g->transform().localToWorld();
  // Two opposite corners are enough for a rectangle that is moved, scaled or mirrored but not
  // tilted. Mirrored about its centre, -50..50 comes out as 50 and -50, and min and max put the
  // sides back in order.
  Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
std::string Describe(GameObject* g) {
  Area a = AreaOf(g);
  // The casts cut off the fraction, so a printed edge can differ by less than one unit from the
  // one compared.
  return g->Path() + " [" + std::to_string(int(a.left)) + ".." + std::to_string(int(a.right)) + "] x [" +
         std::to_string(int(a.bottom)) + ".." + std::to_string(int(a.top)) + "]";
}
}  // namespace

TEST_F(Stage01Test, EveryStepsBoxKeepsClearOfTheControlsOnTheScreen) {
  Open();
  // The 640 x 1136 layout with its origin in the middle.
  const Area screen{-320, -568, 320, 568};
  // Call it only with the named step already up. It lets 0.3 s pass, so it also moves the game on
  // a little between the taps below.
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(StepName(), step);
    RunFor(0.3);  // rooms and overlays at rest
    // A step without a "Box" child is measured as a whole.
    GameObject* box = StepChild("Box") ? StepChild("Box") : Step();
    std::vector<GameObject*> controls;
    for (const char* name : {"SkipButton", "SkipButtonRight"}) controls.push_back(Part(name));
    controls.push_back(Scene()->LeftButton.get());
    controls.push_back(Scene()->RightButton.get());
    controls.push_back(Scene()->MenuButton.get());
    if (GameObject* circle = StepChild("Circle")) controls.push_back(circle);
    for (GameObject* c : controls) {
      // The skip buttons belong to the stage template and slide with the rooms, so one can be
      // active and yet lie off the screen; such a control cannot be covered.
      if (!c->activeInHierarchy() || !AreaOf(c).Overlaps(screen)) continue;
      EXPECT_FALSE(AreaOf(box).Overlaps(AreaOf(c))) << Describe(box) << " covers " << Describe(c);
    }
    // Step 8's own buttons sit inside its box, so they cannot cover the arrows or the menu.
    for (const char* name : {"OKButton", "RetryButton"}) {
      GameObject* b = StepChild(name);
      if (!b) continue;
      EXPECT_TRUE(AreaOf(b).Inside(AreaOf(box))) << Describe(b) << " outside " << Describe(box);
      for (GameObject* c : controls)
        if (c->activeInHierarchy()) EXPECT_FALSE(AreaOf(b).Overlaps(AreaOf(c))) << Describe(b) << " covers " << Describe(c);
    }
    if (StepChild("OKButton") && StepChild("RetryButton"))
      EXPECT_FALSE(AreaOf(StepChild("OKButton")).Overlaps(AreaOf(StepChild("RetryButton"))))
          << Describe(StepChild("OKButton")) << " and " << Describe(StepChild("RetryButton"));
  };
  check("TutorialStep01");
  stagetest::Tap(Step());
  check("TutorialStep02");
  stagetest::Tap(StepChild("Circle"));
  RunFor(0.8);
  check("TutorialStep03");
  stagetest::Tap(StepChild("Circle"));
  // The dialog has to close first: while it is open it takes the taps, and the tap on step 4 below
  // would not lead to step 5.
  stagetest::Tap(Scene()->dialog->transform().Find("Panel/OKButton"));
  check("TutorialStep04");
  stagetest::Tap(Step());
  check("TutorialStep05");
  stagetest::Tap(StepChild("Circle"));
  RunFor(0.8);
  check("TutorialStep06");
  stagetest::Drag(Scene()->ItemsInBarOrder().at(0).second, Part("CenterRoom/TrapZone"));
  RunFor(1);
  check("TutorialStep07");
  stagetest::Tap(StepChild("Circle"));
  // Longer than the 4.3 s the ending takes from the tap on the door to step 8.
  RunFor(4.5);
  check("TutorialStep08");
}

TEST_F(Stage01Test, InThePracticeRoomsBadEndKuzaroCarriesBokuOutThroughTheDoor) {
  OpenStage(99);
  Frames(1);
  auto* practice = FindObjectOfType<StagePrefabController>();
  ASSERT_NE(practice, nullptr);
  practice->OnclickDoorButton();
  GameObject* carry = nullptr;
  // Kuzaro is not necessarily there when the door opens, so both he and his carrying pose are
  // looked for anew each frame, until the pose is really visible or 240 frames have passed.
  for (int frame = 0; frame < 240 && !carry; ++frame) {
    Frames(1);
    if (GameObject* k = Part("CenterRoom/Kuzaro"))
      if (GameObject* pose = k->transform().Find("PoseCarry"); pose && pose->activeInHierarchy()) carry = pose;
  }
  ASSERT_NE(carry, nullptr) << "no carrying Kuzaro";
  const Area door = AreaOf(Part("CenterRoom/DoorOpen"));
  const Vector3 start = carry->transform().position();
  float lastScale = carry->transform().localScale.x;
  bool faded = false;
  // The time limit ends the loop even if the game over dialog never opens.
  while (!Scene()->gameOverDialog->activeSelf() && stagetest::Now() < 20) {
    Frames(1);
    // Once the pose is hidden the walk is over, and its position and size are no longer judged.
    if (!carry->activeInHierarchy()) break;
    const Vector3 at = carry->transform().position();
    // Never off towards the arrows: he stays within the door's width all the way.
    EXPECT_GE(at.x, door.left);
    EXPECT_LE(at.x, door.right);
    // Compared with the frame before, not with the start: the size may hold or shrink, and the
    // small allowance only absorbs rounding.
    EXPECT_LE(carry->transform().localScale.x, lastScale + 1e-4f) << "he only goes away from us";
    lastScale = carry->transform().localScale.x;
    // Remembered once seen, since he may leave in either of two ways: by fading out or by being
    // switched off.
    if (auto* image = carry->GetComponent<Image>(); image && image->color.a < 0.05f) faded = true;
  }
  const Vector3 end = carry->transform().position();
  EXPECT_GT(end.y, door.bottom) << "his feet end up past the threshold, in the doorway";
  EXPECT_GT(end.y, start.y);
  EXPECT_LT(lastScale, 0.5f);
  EXPECT_TRUE(faded || !carry->activeInHierarchy()) << "gone through the door before the game over";
}

TEST_F(Stage01Test, StepFourWaitsUnseenBehindTheItemGetDialog) {
  Open();
  StageSceneController* s = Scene();
  stagetest::Tap(Step());
  stagetest::Tap(StepChild("Circle"));
  RunFor(0.8);
  stagetest::Tap(StepChild("Circle"));  // the adhesive: the dialog and step 4 at once
  ASSERT_TRUE(s->dialog->activeInHierarchy());
  ASSERT_EQ(StepName(), "TutorialStep04");
  // The overlay is hidden through its CanvasGroup: alpha 0 stops the drawing and blocksRaycasts
  // false lets touches pass, while the step stays active. OK restores both values.
  auto* group = s->tutorial->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(Step()->activeInHierarchy()) << "the step is there, only not drawn";
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  stagetest::Tap(Step());  // a tap on where the box would be meets the dialog, not the step
  EXPECT_EQ(StepName(), "TutorialStep04");
  EXPECT_TRUE(s->dialog->activeInHierarchy());

  stagetest::Tap(s->dialog->transform().Find("Panel/OKButton"));
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  stagetest::Tap(Step());
  EXPECT_EQ(StepName(), "TutorialStep05");
}

TEST_F(Stage01Test, TheDoorWithoutTheAdhesiveOnlyOpensIt) {
  Open();
  stagetest::TraceLog trace;
  // Called directly at step 1, so the trap zone has received nothing and the success flag is still
  // false.
  Tutorial()->OnClickDoorButtonForTutorial();
  EXPECT_FALSE(BlockerOn());
  EXPECT_TRUE(Part("CenterRoom/DoorOpen")->activeSelf());
  EXPECT_FALSE(Part("CenterRoom/DoorClose")->activeSelf());
  // Runs past the 4.3 s of the full ending, so a late Kuzaro, step or dialog would show up in the
  // checks below.
  RunFor(6);
  EXPECT_EQ(Kuzaros(), 0);
  EXPECT_FALSE(Part("Boku")->activeSelf());
  EXPECT_EQ(StepName(), "none");
  EXPECT_FALSE(Scene()->gameClearDialog->activeSelf());
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
  // The blocker went on and off again within the call itself, which is why it was already off
  // before any frame ran.
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "off"}));
  EXPECT_TRUE(log.Contains("IsSuccessFlg:False"));
  EXPECT_TRUE(Part("SkipButton")->activeSelf());  // the only way on
}

TEST_F(Stage01Test, SkipFromTheTutorialButtonGoesBackToTheStageListAndWritesNothing) {
  // This entry decides what skipping does: "Method" leads back to Top without a clear, while
  // "StageSelect" in the next test counts stage 1 as cleared.
  SaveStore::Save("Stage01From", std::string("Method"));
  Open();
  stagetest::TraceLog trace;
  stagetest::Tap(Part("SkipButton"));
  Frames(1);
  EXPECT_EQ(trace.Of("scene"), (std::vector<std::string>{"unload Stage", "unloaded Stage", "load Top", "loaded Top"}));
  EXPECT_EQ(SaveStore::LoadInt("StageId").value_or(0), 1);
  EXPECT_FALSE(SaveStore::Exists("ClearStageId"));
}

TEST_F(Stage01Test, SkipFromTheStageListCountsStageOneAsCleared) {
  struct Case {
    const char* from;
    int storedClear;  // -1: absent
    int expectedClear;
  };
  // The stored clear is only ever raised in these cases: absent or 0 becomes 1, while 3 stays 3.
  for (Case c : {Case{"StageSelect", -1, 1}, Case{"StageSelect", 0, 1}, Case{"StageSelect", 3, 3}, Case{"", -1, 1}}) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.storedClear));
    Engine::Reset();
    // The skip in the round before wrote ClearStageId, so both keys are removed before each case
    // sets its own.
    SaveStore::Delete("ClearStageId");
    SaveStore::Delete("Stage01From");
    if (*c.from) SaveStore::Save("Stage01From", std::string(c.from));
    if (c.storedClear >= 0) SaveStore::Save("ClearStageId", c.storedClear);
    Open();
    Tutorial()->OnClickSkip();
    EXPECT_EQ(SaveStore::LoadInt("StageId").value_or(0), 2);
    // The fallback -1 matches no expected value, so a key that was not written fails the check.
    EXPECT_EQ(SaveStore::LoadInt("ClearStageId").value_or(-1), c.expectedClear);
    EXPECT_TRUE(Scene()->gameClearDialog->activeSelf());
    EXPECT_TRUE(SceneManager::IsLoaded("Stage"));
  }
}

TEST_F(Stage01Test, RetryFromStepEightStartsTheTutorialAgain) {
  Open();
  // Seven calls lead from step 1 to step 8 without the taps, so neither the adhesive nor the
  // door's ending is played.
  for (int i = 0; i < 7; ++i) Tutorial()->OnClickToNextStep();
  Frames(1);
  ASSERT_EQ(StepName(), "TutorialStep08");
  // A different id is stored first, so that reading 1 after the tap proves the retry wrote it.
  SaveStore::Save("StageId", 5);
  stagetest::TraceLog trace;
  stagetest::Tap(StepChild("RetryButton"));
  EXPECT_EQ(SaveStore::LoadInt("StageId").value_or(0), 1);
  // The id is written at once, but the scene is exchanged over the following frames; the checks
  // after that look at the newly loaded tutorial.
  Frames(2);
  EXPECT_EQ(trace.Of("scene"), (std::vector<std::string>{"unload Stage", "unloaded Stage", "load Stage", "loaded Stage"}));
  EXPECT_EQ(Tutorial()->currentStep, 1);
  EXPECT_EQ(StepName(), "TutorialStep01");
}

TEST_F(Stage01Test, PastTheLastStepNothingMoreIsShown) {
  Open();
  for (int i = 0; i < 7; ++i) Tutorial()->OnClickToNextStep();
  Tutorial()->OnClickToNextStep();
  Frames(1);
  // The counter still moves on, 1 + 8 calls = 9, although no overlay belongs to that number.
  EXPECT_EQ(Tutorial()->currentStep, 9);
  EXPECT_EQ(StepName(), "none");
}

TEST_F(Stage01Test, ButtonsTheSceneLeftUnsetAreFoundByNameInTheStageScene) {
  // The stage list is still open while the stage comes up, with a "MenuButton" of its own.
  ASSERT_NE(SceneManager::LoadNow("Top"), nullptr);
  GameObject* other = GameObject::Create("MenuButton");  // the first scene loaded receives it
  ASSERT_EQ(other->scene()->name(), "Top");
  Open();
  StageSceneController* s = Scene();
  GameObject* mine = s->MenuButton.get();
  // Only the controller's references are cleared; the objects stay in the scene, and step 8 has to
  // find them again to show the one and hide the other.
  s->MenuButton.reset();
  s->ItemListContents.reset();
  for (int i = 0; i < 7; ++i) Tutorial()->OnClickToNextStep();  // step 8 shows the menu button again
  EXPECT_EQ(s->MenuButton.get(), mine);
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(s->ItemListContents->name(), "ItemListContents");
  EXPECT_FALSE(s->ItemListContents->activeSelf());
}
