// Stage 5's door on the game's own templates when the scene shows both brothers at once (play
// never does: handing the brother one item puts the other away): the fire extinguisher wins.
#include <gtest/gtest.h>

#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stages/stage05.h"
#include "platform/anim/Animator.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
class Stage05Test : public stagetest::StageTest {
 protected:
  Stage05Test() : StageTest(stagetest::GameAssets()) {}
  void SetUp() override {
    StageTest::SetUp();
    OpenStage(5);
    Frames(1);
    ASSERT_NE(Stage(), nullptr);
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  Stage05PrefabController* Stage() { return FindObjectOfType<Stage05PrefabController>(); }
  std::string StateOf(GameObject* g) {
    auto* animator = g ? g->GetComponent<Animator>() : nullptr;
    return animator ? animator->currentState() : "";
  }
};
}  // namespace

TEST_F(Stage05Test, WithBothBrothersShownTheFireExtinguisherWins) {
  Stage()->brotherCracker->SetActive(true);
  Stage()->brotherFireExtinguisher->SetActive(true);
  Stage()->OnClickDoorButtonForCracker();
  RunFor(2.6);
  EXPECT_EQ(StateOf(Stage()->brotherFireExtinguisher.get()), "FireExtinguisher");
  RunFor(4.6);
  EXPECT_TRUE(Scene()->gameClearDialog->activeInHierarchy());
  EXPECT_FALSE(Scene()->gameOverDialog->activeInHierarchy());
  EXPECT_NE(StateOf(Stage()->brotherCracker.get()), "Cracker");
}
