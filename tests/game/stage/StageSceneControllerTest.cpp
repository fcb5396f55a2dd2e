// The stage scene: which template it loads, the room strip and its arrows, the clear and
// game-over dialogs, and the way out of the stage. Played on the small fixture stage scene.
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/sound/AudioManager.h"
#include "game/stage/StagePrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TestComponents.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Tween.h"
#include "platform/ui/UI.h"
#include "services/ads/GameAdManager.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// Plays the stage scene on fixture templates and checks template loading, the sliding room strip,
// the dialogs and the ways out. Each scene test opens a stage with OpenStage, calls the
// controller's click handlers directly and runs frames where a move has to finish. Results are
// read from the strip's position, the arrows, the log, the saved values and the trace. Two static
// states outlive a scene: the recorded hook calls, emptied in SetUp, and gameOverAdCount, which
// the test that counts it sets itself.
class StageSceneTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    HookRecordingStage::calls.clear();
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  // Rooms are 1080 apart and the strip moves against them: room 1 puts it at 1080, room 2 at 0,
  // room 3 at -1080.
  float StripX() { return Scene()->stageRoot->transform().localPosition.x; }
  // A null pointer counts as hidden, so a negative check also passes when the object is missing.
  // The flag is the object's own; an inactive parent is not noticed.
  bool Shown(const Ptr<GameObject>& g) { return g && g->activeSelf(); }
};
}  // namespace

TEST(StageTemplatePath, IdsAreWrittenWithTwoDigitsAnd99IsTheTutorial) {
  // Two digits are a minimum width: 7 becomes 07 while 100 keeps its three. 99 is taken out before
  // the number is formatted.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Prefabs/Stages/Stage01"}, {7, "Prefabs/Stages/Stage07"}, {12, "Prefabs/Stages/Stage12"},
      {20, "Prefabs/Stages/Stage20"}, {99, "Prefabs/Stages/Tutorial"}, {100, "Prefabs/Stages/Stage100"}};
  for (auto& [id, path] : cases) EXPECT_EQ(StageSceneController::StageTemplatePath(id), path) << id;
}

TEST_F(StageSceneTest, CreationReadsTheStageAndPlacesItsTemplateUnderTheStrip) {
  OpenStage(7);
  StageSceneController* s = Scene();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->StageId, 7);
  ASSERT_TRUE(s->stagePrefabStage);
  EXPECT_EQ(s->stagePrefabStage->name(), "Stage07");
  EXPECT_EQ(s->stagePrefabStage->parent(), s->stageRoot.get());
  EXPECT_EQ(s->nowRoom, StageSceneController::ROOM_CENTER);
  EXPECT_TRUE(log.Contains("Stage Scene Start"));
  EXPECT_TRUE(log.Contains("ステージID:7"));
}

TEST_F(StageSceneTest, TheTutorialIdLoadsTheTutorialTemplate) {
  OpenStage(99);
  ASSERT_TRUE(Scene()->stagePrefabStage);
  // The name comes from the loaded template's root, not from the last part of its path, which is
  // Tutorial.
  EXPECT_EQ(Scene()->stagePrefabStage->name(), "TutorialFixture");
}

TEST_F(StageSceneTest, AMissingTemplateIsLoggedAsAnErrorAndLeavesTheStripEmpty) {
  std::vector<std::string> errors;
  // The hook sorts by level, so the test can demand that this is the one and only error logged
  // while the stage opens.
  const int hook = Debug::AddHook([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  OpenStage(9);
  // The hook captures the local vector by reference, so it must be gone before the test returns.
  // An ASSERT failing inside OpenStage leaves just that helper and still reaches this line.
  Debug::RemoveHook(hook);
  EXPECT_FALSE(Scene()->stagePrefabStage);
  EXPECT_EQ(Scene()->stageRoot->transform().childCount(), 0);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "StageSceneController: no stage template at \"Prefabs/Stages/Stage09\"; the stage stays empty"}));
}

TEST_F(StageSceneTest, ArrowsMoveTheStripByWholeRoomsOverPointEightSeconds) {
  OpenStage(3);
  StageSceneController* s = Scene();
  stagetest::TraceLog trace;
  s->OnClickRightButton();
  // The room number and the arrows change inside the call, ahead of the strip, which has not moved
  // yet.
  EXPECT_EQ(s->nowRoom, 3);
  EXPECT_FALSE(Shown(s->RightButton));
  EXPECT_TRUE(Shown(s->LeftButton));
  // The blocker is switched on and off within the call: the move itself does not block.
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "off"}));
  // Halfway through the move the strip must lie strictly between the two rooms; the exact value is
  // left open, so the easing is not fixed here. The next 27 frames pass the 0.8 s mark.
  RunFor(0.4);
  EXPECT_GT(StripX(), -1080.f);
  EXPECT_LT(StripX(), 0.f);
  RunFor(0.45);
  EXPECT_FLOAT_EQ(StripX(), -1080.f);
  EXPECT_EQ(trace.Of("tween"), (std::vector<std::string>{"Stage/StageSceneController/StageView/StageRoot -1080,0,0 0.8"}));

  // Two clicks with no frame between them: the room goes 3, 2, 1 and the second move takes over
  // from the first, so 0.9 s is enough to reach 1080.
  s->OnClickLeftButton();
  s->OnClickLeftButton();
  RunFor(0.9);
  EXPECT_EQ(s->nowRoom, 1);
  EXPECT_FLOAT_EQ(StripX(), 1080.f);
  EXPECT_FALSE(Shown(s->LeftButton));
  EXPECT_TRUE(Shown(s->RightButton));

  s->ToCenterRoom();
  RunFor(0.9);
  EXPECT_EQ(s->nowRoom, 2);
  EXPECT_FLOAT_EQ(StripX(), 0.f);
  EXPECT_TRUE(Shown(s->LeftButton));
  EXPECT_TRUE(Shown(s->RightButton));
}

TEST_F(StageSceneTest, TheStageHearsEveryRoomChangeButNotTheFirstDisplay) {
  OpenStage(6);
  // Opening the stage displays the center room without telling the stage about it.
  EXPECT_TRUE(HookRecordingStage::calls.empty());
  Scene()->OnClickRightButton();
  Scene()->OnClickLeftButton();
  Scene()->OnClickLeftButton();
  Scene()->ToCenterRoom();
  // The hook receives the room being entered: from 2 to 3, back to 2, on to 1, then center. It
  // fires inside the click, so no frames are run.
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"CallbackMoveRoom 3", "CallbackMoveRoom 2",
                                                                 "CallbackMoveRoom 1", "CallbackMoveRoom 2"}));
}

TEST_F(StageSceneTest, AStageWithoutALeftArrowLosesItAgainOnItsWayBackToTheCenter) {
  OpenStage(5);  // 5 is in the fixture's notMoveLeftRooms
  StageSceneController* s = Scene();
  EXPECT_FALSE(Shown(s->LeftButton));
  EXPECT_TRUE(Shown(s->RightButton));
  // From room 3 the left arrow is needed to get back, even on this stage. Arriving in the center
  // has to hide it again instead of showing both.
  s->OnClickRightButton();
  EXPECT_TRUE(Shown(s->LeftButton));
  s->OnClickLeftButton();
  EXPECT_FALSE(Shown(s->LeftButton));
  EXPECT_TRUE(Shown(s->RightButton));
}

TEST_F(StageSceneTest, AStageWithoutARightArrowShowsOnlyTheLeftOneInTheCenter) {
  OpenStage(6);  // in notMoveRightRooms
  EXPECT_TRUE(Shown(Scene()->LeftButton));
  EXPECT_FALSE(Shown(Scene()->RightButton));
}

TEST_F(StageSceneTest, StageTwelveScrollsWithoutEndAndTakesTapsAgainWhenTheMoveEnds) {
  OpenStage(12);
  StageSceneController* s = Scene();
  // Looks at whether the arrow accepts taps, not at whether it is visible; this stage locks its
  // arrows during a move.
  auto taps = [](const Ptr<GameObject>& arrow) { return arrow->GetComponent<Image>()->raycastTarget; };
  EXPECT_FALSE(Tween::IsRunning(s->stageRoot.get()));  // no first room display
  s->OnClickRightButton();
  // The argument is the move code, 2 for right and 1 for left, not a room number.
  EXPECT_EQ(HookRecordingStage::calls, (std::vector<std::string>{"InfiniteScrollRoom 2"}));
  EXPECT_FALSE(taps(s->LeftButton));
  EXPECT_FALSE(taps(s->RightButton));
  // Still locked at 0.7 s and free at 0.85 s, which places the unlocking at the end of the move.
  RunFor(0.7);
  EXPECT_FALSE(taps(s->RightButton));
  RunFor(0.15);
  EXPECT_TRUE(taps(s->LeftButton));
  EXPECT_TRUE(taps(s->RightButton));
  EXPECT_FLOAT_EQ(StripX(), -1080.f);
  s->OnClickRightButton();
  RunFor(0.85);
  // Beyond the -1080 where other stages stop: each move here is counted from the current position,
  // so a left click afterwards returns to -1080.
  EXPECT_FLOAT_EQ(StripX(), -2160.f);
  s->OnClickLeftButton();
  RunFor(0.85);
  EXPECT_FLOAT_EQ(StripX(), -1080.f);
  EXPECT_EQ(HookRecordingStage::calls.back(), "InfiniteScrollRoom 1");
  // A move code other than left or right moves nothing, and the arrows stay untappable.
  s->Stage12DisplayRoom(7);
  RunFor(0.85);
  EXPECT_FLOAT_EQ(StripX(), -1080.f);
  EXPECT_FALSE(taps(s->LeftButton));
}

TEST_F(StageSceneTest, ClearKeepsTheHighestClearedStage) {
  struct Case {
    int stage, stored, expected;
  };
  // The saved value ends as the larger of the two: stage 3 over a stored 0 gives 3, but stage 3
  // over a stored 5 keeps 5, so replaying an early stage loses no progress.
  for (Case c : {Case{3, 0, 3}, Case{3, 5, 5}, Case{4, 3, 4}, Case{4, 4, 4}}) {
    SCOPED_TRACE(c.stage);
    Engine::Reset();
    // Stored after the reset and before the stage opens, so the clear meets this value. In the
    // check below a missing entry reads as -1, which matches no case.
    SaveStore::Save("ClearStageId", c.stored);
    OpenStage(c.stage);
    Scene()->ShowGameClearDialog();
    EXPECT_EQ(SaveStore::LoadInt("ClearStageId").value_or(-1), c.expected);
  }
}

TEST_F(StageSceneTest, TheClearDialogReleasesTheBlockerAndStopsTheSound) {
  OpenStage(3);
  stagetest::TraceLog trace;
  // Something has to be playing for the stop to follow it in the trace.
  AudioManager::Instance()->Play(AudioStageEnums::Common, AudioCommonEnums::ButtonClick);
  Scene()->ShowGameClearDialog();
  EXPECT_TRUE(Scene()->gameClearDialog->activeSelf());
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"off"}));
  EXPECT_EQ(trace.Of("sound"), (std::vector<std::string>{"Bootstrap/AudioManager play Sounds/SE/button65",
                                                         "Bootstrap/AudioManager stop"}));
  // Clearing a stage must not advance the count of game overs.
  EXPECT_FALSE(log.Contains("GameOverAdCount"));
}

TEST_F(StageSceneTest, EverySecondGameOverAsksForAnInterstitialAndTheCountSurvivesAReload) {
  // The count is static, so an earlier test in the same process may have left it at another value.
  StageSceneController::gameOverAdCount = 0;
  // The steps below are written for an interval of 2; with another setting they would fail for the
  // wrong reason, so the test stops here.
  ASSERT_EQ(GameAdManager::InstCounter(), 2);
  OpenStage(3);
  stagetest::TraceLog trace;
  Scene()->ShowGameOverDialog();
  EXPECT_TRUE(Scene()->gameOverDialog->activeSelf());
  EXPECT_EQ(StageSceneController::gameOverAdCount, 1);
  EXPECT_TRUE(log.Contains("GameOverAdCount:1"));
  EXPECT_FALSE(log.Contains("GameOverAd ShowInterstitial"));
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"off"}));

  // A retry loads the scene afresh; the count stays.
  SceneManager::UnloadNow("Stage");
  ASSERT_NE(SceneManager::LoadNow("Stage"), nullptr);
  Frames(1);
  Scene()->ShowGameOverDialog();
  EXPECT_TRUE(log.Contains("GameOverAdCount:2"));
  EXPECT_TRUE(log.Contains("GameOverAd ShowInterstitial"));
  // The count returns to zero with the request, so the next game over starts again at 1 instead of
  // asking once more.
  EXPECT_EQ(StageSceneController::gameOverAdCount, 0);
  Scene()->ShowGameOverDialog();
  EXPECT_EQ(StageSceneController::gameOverAdCount, 1);
}

TEST_F(StageSceneTest, WithoutABootControllerRetryAndNextStageOnlyLog) {
  OpenStage(3);
  stagetest::TraceLog trace;
  Scene()->OnClickRetry();
  Scene()->OnClickNextStage();
  // Two frames give a delayed scene load the chance to show up before its absence is checked.
  Frames(2);
  EXPECT_EQ(SaveStore::LoadInt("StageId").value_or(0), 4);  // next stage writes the id first
  EXPECT_TRUE(trace.Of("scene").empty());
  EXPECT_TRUE(log.Contains("no BootstrapSceneController"));
}

TEST_F(StageSceneTest, TheStageListLeavesTheStageForTop) {
  OpenStage(3);
  stagetest::TraceLog trace;
  Scene()->OnClickOtherStage();
  Frames(1);
  // Stage is fully gone before Top starts loading, and both steps are done within a single frame.
  EXPECT_EQ(trace.Of("scene"), (std::vector<std::string>{"unload Stage", "unloaded Stage", "load Top", "loaded Top"}));
}

TEST_F(StageSceneTest, MenuAndSmallDialogsOpenAndClose) {
  OpenStage(3);
  StageSceneController* s = Scene();
  s->OnClickMenuButton();
  EXPECT_TRUE(s->menuDialog->activeSelf());
  s->OnClickMenuCloseButton();
  EXPECT_FALSE(s->menuDialog->activeSelf());
  s->ShowItemFullDialog();
  EXPECT_TRUE(s->itemFullDialog->activeSelf());
  s->OnClickItemFullClose();
  EXPECT_FALSE(s->itemFullDialog->activeSelf());
  s->ShowKeyLock();
  EXPECT_TRUE(s->keyLock->activeSelf());
  s->OnClickKeyLockClose();
  EXPECT_FALSE(s->keyLock->activeSelf());
  // Without the hints' component the hint dialog still opens, and says why nothing fills it.
  s->OnClickHintDialog();
  EXPECT_TRUE(s->hintDialog->activeSelf());
  EXPECT_TRUE(log.Contains("no HintDialogController"));
}

namespace {
// Uses the game's own Bootstrap and Stage scenes and sounds in place of the fixtures, since the
// test is about the sound file that is really played.
class StageSceneGameAssetsTest : public stagetest::StageTest {
 protected:
  StageSceneGameAssetsTest() : StageTest(stagetest::GameAssets()) {}
};
}  // namespace

TEST_F(StageSceneGameAssetsTest, TheKeyLockDialogRattlesTheDoor) {
  OpenStage(StageSceneController::kTutorialStageId);
  auto* s = FindObjectOfType<StageSceneController>();
  ASSERT_NE(s, nullptr);
  // The trace starts after the stage is open, so sounds from opening it stay out of the exact
  // comparison.
  stagetest::TraceLog trace;
  s->ShowKeyLock();
  EXPECT_TRUE(s->keyLock->activeSelf());
  EXPECT_EQ(trace.Of("sound"), (std::vector<std::string>{"Bootstrap/AudioManager play Sounds/SE/door_gacha"}));
}
