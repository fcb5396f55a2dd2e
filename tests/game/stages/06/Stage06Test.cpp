// Stage 6's window on the game's own templates: what the magician's magic meets is decided by
// the bag at the first opening, and items used up before it do not count.
#include <gtest/gtest.h>

#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/WindowController.h"
#include "game/stages/stage06.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
class Stage06Test : public stagetest::StageTest {
 protected:
  Stage06Test() : StageTest(stagetest::GameAssets()) {}
  void SetUp() override {
    StageTest::SetUp();
    OpenStage(6);
    Frames(1);
    ASSERT_NE(Scene(), nullptr);
    ASSERT_NE(Stage(), nullptr);
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  Stage06PrefabController* Stage() { return FindObjectOfType<Stage06PrefabController>(); }
  GameObject* Get(int itemId) {
    Scene()->ItemGetDialog(itemId);
    Scene()->ItemGet();
    return Scene()->UserItems.back().get();
  }
  void UseUp(GameObject* item) {
    Object::Destroy(item);
    Frames(1);
  }
  // Opens the window and lets the answer play for a frame.
  void OpenWindow() {
    Stage()->OnClickRightWindow();
    Frames(1);
  }
  bool Shown(const Ptr<GameObject>& g) { return g && g->activeInHierarchy(); }
  bool PendantShown() { return Stage()->bokuPendant && Stage()->bokuPendant->gameObject()->activeInHierarchy(); }
};
}  // namespace

TEST_F(Stage06Test, APendantUsedUpBeforeTheWindowIsNotFound) {
  UseUp(Get(22));
  ASSERT_EQ(Scene()->UserItems.size(), 1u);
  OpenWindow();
  EXPECT_TRUE(Shown(Stage()->bokuSquat));
  EXPECT_FALSE(PendantShown());
  EXPECT_FALSE(Stage()->windowImage->raycastTarget);
}

TEST_F(Stage06Test, ItemsUsedUpBeforeAHeldPendantAreSkipped) {
  UseUp(Get(35));
  Get(22);
  OpenWindow();
  EXPECT_FALSE(Shown(Stage()->bokuSquat));
  EXPECT_TRUE(PendantShown());
  RunFor(1.1);
  EXPECT_TRUE(Stage()->windowImage->raycastTarget);
}

TEST_F(Stage06Test, TheSecondOpeningDoesNothingWhateverTheBagThenHolds) {
  const float x = Stage()->windowController->gameObject()->transform().localPosition.x;
  OpenWindow();  // no pendant: Boku is hit
  Get(22);
  OpenWindow();
  RunFor(1);
  EXPECT_FALSE(PendantShown());
  EXPECT_FLOAT_EQ(Stage()->windowController->gameObject()->transform().localPosition.x, x - 250.f);
}
