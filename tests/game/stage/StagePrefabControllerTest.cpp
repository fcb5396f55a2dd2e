// The puzzle base: the standard door and its two endings with their times, the hooks, and the
// small shared components (clear bar, sliding window, pointing cursor).
#include <gtest/gtest.h>

#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/CursorAnimationController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageClearBarController.h"
#include "game/stage/StagePrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TestComponents.h"
#include "game/stage/WindowController.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// Opens small fixture stages, drives the door, the trap and the shared components by direct calls
// or by the finger, then advances the clock and checks objects, log and trace. OpenStage must run
// first: Scene, Stage and Part search the live scene on each call and dereference the result
// without a null check. HookRecordingStage::calls is static and outlives a test, so SetUp empties
// it. The endings are compared as whole timelines, so both the order and the times of the events
// count.
class PuzzleBaseTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    HookRecordingStage::calls.clear();
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  StagePrefabController* Stage() { return Scene()->StageController(); }
  GameObject* Part(const std::string& path) { return Scene()->stagePrefabStage->transform().Find(path); }
  // Takes the same way as a player: the item dialog, its OK button, then a drag of the newest
  // entry in UserItems. The drop lands on Mat, but the item must end up as a child of TrapZone.
  // The ASSERT leaves this helper alone, not the calling test.
  void LayInTrap(int id) {
    Scene()->ItemGetDialog(id);
    Scene()->OnClickDialogOkButton();
    auto* item = Scene()->UserItems.back()->GetComponent<ItemPrefabController>();
    Frames(1);
    stagetest::Drag(item->gameObject(), Part("CenterRoom/TrapZone/Mat"));
    Frames(1);
    ASSERT_EQ(item->gameObject()->parent(), Part("CenterRoom/TrapZone"));
  }
  // The ending's events after the door tap, relative to it.
  std::vector<std::string> Ending(const stagetest::TraceLog& trace, double from) {
    // Idle lines are dropped so that a resting animation does not break the exact comparison.
    // Stamps are counted from the given time, so an event in the frame of the tap reads 0.000.
    std::vector<std::string> out;
    for (auto& l : trace.Since(from, {"anim", "blocker", "show", "hide", "tween"}))
      if (l.find("Idle") == std::string::npos) out.push_back(l);
    return out;
  }
};
}  // namespace

TEST_F(PuzzleBaseTest, TheRightItemInTheTrapMakesKuzaroGoDownAndBokuLeave) {
  OpenStage(3);
  LayInTrap(30);
  stagetest::TraceLog trace;
  // Now rounds to the millisecond like the trace stamps. It is read with no frame between it and
  // the tap, otherwise all expected times would shift.
  const double tapped = stagetest::Now();
  Stage()->OnclickDoorButton();
  // No frame has run yet, so the fourth child beside DoorClose, DoorOpen and TrapZone was created
  // inside the door call itself.
  ASSERT_EQ(Part("CenterRoom")->transform().childCount(), 4);  // Kuzaro is there at once
  RunFor(6);
  const std::string S = "Stage/StageSceneController/StageView/StageRoot/Stage03/";
  const std::string K = S + "CenterRoom/TestKuzaro";
  // Boku's slide is started at 3.3 s for 3 s but he is hidden at 5.3 s, two seconds into it, so
  // the tween never shows its end. A single blocker on is followed by two offs: the trace does not
  // pair them.
  EXPECT_EQ(Ending(trace, tapped), (std::vector<std::string>{
                                       "0.000 blocker on",
                                       "0.000 hide " + S + "CenterRoom/DoorClose",
                                       "0.000 show " + S + "CenterRoom/DoorOpen",
                                       "1.000 show " + S + "Boku",
                                       "1.000 anim " + K + " Looking",
                                       "2.000 anim " + K + " Topple",
                                       "3.300 tween " + S + "Boku 1000,-340,0 3",
                                       "5.300 hide " + S + "Boku",
                                       "5.300 show Stage/StageSceneController/GameClearDialog",
                                       "5.300 blocker off",
                                       "5.300 blocker off",
                                   }));
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
}

TEST_F(PuzzleBaseTest, AnEmptyTrapMakesKuzaroCatchBoku) {
  OpenStage(3);
  stagetest::TraceLog trace;
  const double tapped = stagetest::Now();
  Stage()->OnclickDoorButton();
  // 390 frames, half a second past the game over at 6.0 s, so a late extra event would show up in
  // the list.
  RunFor(6.5);
  const std::string S = "Stage/StageSceneController/StageView/StageRoot/Stage03/";
  const std::string K = S + "CenterRoom/TestKuzaro";
  // Differs from the good ending from 1.0 s on: the blocker is requested a second time, Boku never
  // appears, and TakeAway at 2.0 s leads to the dialog four seconds later.
  EXPECT_EQ(Ending(trace, tapped), (std::vector<std::string>{
                                       "0.000 blocker on",
                                       "0.000 hide " + S + "CenterRoom/DoorClose",
                                       "0.000 show " + S + "CenterRoom/DoorOpen",
                                       "1.000 blocker on",
                                       "1.000 anim " + K + " Looking",
                                       "2.000 anim " + K + " TakeAway",
                                       "6.000 show Stage/StageSceneController/GameOverDialog",
                                       "6.000 blocker off",
                                       "6.000 blocker off",
                                   }));
  EXPECT_FALSE(Scene()->gameClearDialog->activeSelf());
  // The message belongs to a laid item that does not fit; an empty trap must not trigger it.
  EXPECT_FALSE(log.Contains("no successItem"));
}

TEST_F(PuzzleBaseTest, AWrongItemInTheTrapIsNamedInTheLogAndEndsBadly) {
  OpenStage(3);
  // Item 12 is accepted by the zone just as 30 is, so the drop succeeds and the ending alone tells
  // the two apart.
  LayInTrap(12);
  Stage()->OnclickDoorButton();
  RunFor(6.1);
  EXPECT_TRUE(log.Contains("no successItem"));
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
  EXPECT_EQ(Stage()->GetComponent<StagePrefabController>()->stageSceneController.get(), Scene());
}

TEST_F(PuzzleBaseTest, AStageWithoutTrapOrKuzaroStillEndsInTheGameOver) {
  OpenStage(7);
  Stage()->OnclickDoorButton();
  // 54 frames, then 12 more: the dialog has to appear between 0.9 s and 1.1 s, which pins the
  // short wait without depending on one exact frame.
  RunFor(0.9);
  EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
  EXPECT_FALSE(NoTouchColliderManager::Instance()->IsShown());
  EXPECT_TRUE(log.Contains("no Kuzaro template"));
}

TEST_F(PuzzleBaseTest, ATutorialStageStartsItsTutorialAtCreation) {
  OpenStage(8);
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"TutorialStage"}));
  // The second stage needs a fresh engine, and the static call list has to be emptied by hand.
  // Stage 6 records its hooks too, so an empty list really means that no tutorial was started.
  Engine::Reset();
  HookRecordingStage::calls.clear();
  OpenStage(6);
  EXPECT_TRUE(HookRecordingStage::calls.empty());
}

TEST_F(PuzzleBaseTest, TheStagesOwnOperationsReachTheStageScene) {
  OpenStage(3);
  Stage()->OnClickItem(41);
  EXPECT_TRUE(Scene()->dialog->activeSelf());
  EXPECT_EQ(Scene()->GetItemId, 41);
  // The two door objects swap within the call; no frame is needed before the checks.
  Stage()->DoorOpen();
  EXPECT_FALSE(Part("CenterRoom/DoorClose")->activeSelf());
  EXPECT_TRUE(Part("CenterRoom/DoorOpen")->activeSelf());
  Stage()->ShowGameOver();
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
}

TEST_F(PuzzleBaseTest, TheClearBarsEndEventShowsTheNextStageButton) {
  OpenStage(3);
  GameObject* bar = GameObject::Create("Bar", Scene()->gameClearDialog.get());
  GameObject* next = GameObject::Create("Next", Scene()->gameClearDialog.get());
  next->SetActive(false);
  // Bar gets its animator and its button reference before the dialog is shown, so the whole wiring
  // is in place when the clip plays.
  bar->AddComponent<Animator>()->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Bar");
  bar->AddComponent<StageClearBarController>()->nextStageButton = next;
  Scene()->ShowGameClearDialog();
  // 33 frames, then 6 more: the end event must fire between 0.55 s and 0.65 s after the dialog
  // opens.
  RunFor(0.55);
  EXPECT_FALSE(next->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(PuzzleBaseTest, AWindowSlidesOpenAndClosedAndTheBlockerSwallowsTapsMeanwhile) {
  OpenStage(3);
  GameObject* g = GameObject::Create("Window", Part("CenterRoom"));
  g->transform().localPosition = {100, 40, 0};
  g->transform().sizeDelta = {200, 200};
  g->AddComponent<Image>();
  auto* window = g->AddComponent<WindowController>();
  // The click runs through a real Button so that the finger's tap can be intercepted. Calling
  // OnClickWindow directly would bypass the blocker and prove nothing about it.
  g->AddComponent<Button>()->onClick.AddListener([window] { window->OnClickWindow(); });
  NoTouchColliderManager* blocker = NoTouchColliderManager::Instance();

  stagetest::Tap(g);
  EXPECT_TRUE(window->isWindowOpen);
  EXPECT_TRUE(blocker->IsShown());
  // If this tap got through, it would toggle isWindowOpen back to false.
  stagetest::Tap(g);  // swallowed by the blocker
  EXPECT_TRUE(window->isWindowOpen);
  RunFor(0.8);
  EXPECT_FALSE(blocker->IsShown());
  // Opening shifts x by -250 (100 to -150) and leaves y at 40; the next tap brings x back to 100.
  EXPECT_FLOAT_EQ(g->transform().localPosition.x, -150.f);
  EXPECT_FLOAT_EQ(g->transform().localPosition.y, 40.f);

  stagetest::Tap(g);
  RunFor(0.85);
  EXPECT_FALSE(window->isWindowOpen);
  EXPECT_FLOAT_EQ(g->transform().localPosition.x, 100.f);
}

TEST_F(PuzzleBaseTest, TheBathRoomDoorOpensForGoodWithoutTheBlocker) {
  OpenStage(3);
  GameObject* g = GameObject::Create("BathRoomDoor", Part("CenterRoom"));
  g->transform().localPosition = {50, 0, 0};
  auto* image = g->AddComponent<Image>();
  auto* window = g->AddComponent<WindowController>();
  stagetest::TraceLog trace;
  window->OpenBathRoom();
  RunFor(0.85);
  // This door travels 300 to the left (50 to -250), farther than the 250 of an ordinary window.
  // Its image stops taking taps, and isWindowOpen stays false because this path does not use the
  // toggle.
  EXPECT_FLOAT_EQ(g->transform().localPosition.x, -250.f);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_FALSE(window->isWindowOpen);
  EXPECT_TRUE(trace.Of("blocker").empty());
}

TEST_F(PuzzleBaseTest, ACursorPlaysTheStateOfItsDirection) {
  OpenStage(3);
  // 0 to 3 are the four corners; 7 stands for a value outside them, which the cast lets through
  // and which must fall back to Still.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "RightTop"}, {1, "RightBottom"}, {2, "LeftBottom"}, {3, "LeftTop"}, {7, "Still"}};
  for (auto& [value, state] : cases) {
    SCOPED_TRACE(value);
    GameObject* g = GameObject::Create("Cursor", Part("CenterRoom"));
    // The object stays inactive until direction and animator are set, so the cursor does not come
    // alive with unset fields. The state is read one frame after activation.
    g->SetActive(false);
    auto* animator = g->AddComponent<Animator>();
    animator->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Cursor");
    auto* cursor = g->AddComponent<CursorAnimationController>();
    cursor->direction = static_cast<AnimarionDirection>(value);
    cursor->cursorAnimator = animator;
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), state);
  }
}
