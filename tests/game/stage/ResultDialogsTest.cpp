// The stage scene's result and error dialogs as the player sees them: what lies inside what,
// what stays on the screen, and what the clear dialog hides while it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/stage/CoverWhileShown.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// The rectangle of `g` in layout coordinates (origin at the centre, y up), as drawn now.
struct Box {
  float left, bottom, right, top;
  bool Inside(const Box& o) const {
    return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
  }
};
Box LayoutBox(GameObject* g) {
  Rect r = g->transform().rect();
  Affine m = g->transform().localToWorld();
  Vector2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (Vector2 c : corners) {
    b.left = std::min(b.left, c.x);
    b.right = std::max(b.right, c.x);
    b.bottom = std::min(b.bottom, c.y);
    b.top = std::max(b.top, c.y);
  }
  return b;
}
std::string Show(const Box& b) {
  return "[" + std::to_string(int(b.left)) + ".." + std::to_string(int(b.right)) + "] x [" +
         std::to_string(int(b.bottom)) + ".." + std::to_string(int(b.top)) + "]";
}

class ResultDialogsTest : public stagetest::StageTest {
 protected:
  ResultDialogsTest() : StageTest(stagetest::GameAssets()) {}
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
};
}  // namespace

TEST_F(ResultDialogsTest, TheErrorDialogsHoldTheirButtonAndHideTheConfirmationWhole) {
  OpenStage(2);
  GameObject* confirm = Find("StageSceneController/HintConfirmDialog/Panel");
  ASSERT_NE(confirm, nullptr);
  for (const char* dialog : {"NetworkErrorDialog", "AdwErrorDialog"}) {
    SCOPED_TRACE(dialog);
    GameObject* panel = Find(std::string("StageSceneController/") + dialog + "/Panel");
    ASSERT_NE(panel, nullptr);
    Box p = LayoutBox(panel);
    Box ok = LayoutBox(panel->transform().Find("OKButton"));
    EXPECT_TRUE(ok.Inside(p)) << "OK " << Show(ok) << " panel " << Show(p);
    EXPECT_TRUE(LayoutBox(confirm).Inside(p)) << "confirmation " << Show(LayoutBox(confirm)) << " panel " << Show(p);
    // The message sits between the top band and the button, in the size of the game's other
    // dialog writing, not the small print of a hint row.
    GameObject* message = panel->transform().Find("Message");
    Box m = LayoutBox(message);
    EXPECT_TRUE(m.Inside(p));
    EXPECT_GE(m.bottom, ok.top) << "message " << Show(m) << " runs into OK " << Show(ok);
    EXPECT_GE(message->GetComponent<Text>()->fontSize, 28);
  }
}

TEST_F(ResultDialogsTest, TheGameOversButtonsShareOneWidthAndTheHintHasItsOwnPicture) {
  OpenStage(2);
  GameObject* panel = Find("StageSceneController/GameOverDialog/Panel");
  ASSERT_NE(panel, nullptr);
  auto* retry = panel->transform().Find("RetryButton");
  for (const char* name : {"StageListButton", "HintButton"}) {
    SCOPED_TRACE(name);
    GameObject* b = panel->transform().Find(name);
    EXPECT_EQ(b->transform().sizeDelta, retry->transform().sizeDelta);
    EXPECT_NE(b->GetComponent<Image>()->sprite->path, retry->GetComponent<Image>()->sprite->path);
  }
  // Not the stage menu's wider hint entry squeezed in.
  EXPECT_EQ(panel->transform().Find("HintButton")->GetComponent<Image>()->sprite->path.find("button_menu"),
            std::string::npos);
  // Every button and the picture above them lie inside the panel.
  for (auto& child : panel->children())
    EXPECT_TRUE(LayoutBox(child.get()).Inside(LayoutBox(panel))) << child->name();
}

TEST_F(ResultDialogsTest, TheClearRibbonAndItsStarsStayOnTheScreen) {
  OpenStage(2);
  Scene()->ShowGameClearDialog();
  RunFor(1.5);  // the ribbon's entrance is over, everything at its resting size
  const Box screen{-320, -568, 320, 568};
  GameObject* bar = Find("StageSceneController/GameClearDialog/Panel/ClearBar");
  ASSERT_NE(bar, nullptr);
  for (const char* star : {"StarLeft", "StarRight"}) {
    Box b = LayoutBox(bar->transform().Find(star));
    EXPECT_TRUE(b.Inside(screen)) << star << " " << Show(b);
  }
  EXPECT_TRUE(LayoutBox(bar).Inside(screen)) << Show(LayoutBox(bar));
}

TEST_F(ResultDialogsTest, TheClearDialogHidesTheTutorialWithoutSwitchingItOff) {
  OpenStage(1);
  Frames(1);
  GameObject* tutorial = Scene()->tutorial.get();
  ASSERT_TRUE(tutorial->activeInHierarchy());
  ASSERT_NE(tutorial->GetComponent<CanvasGroup>(), nullptr) << "the scene gives the overlay its group";
  EXPECT_EQ(tutorial->GetComponent<CanvasGroup>()->alpha, 1.0f);

  Scene()->ShowGameClearDialog();
  EXPECT_TRUE(tutorial->activeInHierarchy());
  EXPECT_EQ(tutorial->GetComponent<CanvasGroup>()->alpha, 0.0f);
  EXPECT_FALSE(tutorial->GetComponent<CanvasGroup>()->blocksRaycasts);

  Scene()->gameClearDialog->SetActive(false);
  EXPECT_EQ(tutorial->GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(tutorial->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(ResultDialogsTest, ACoverRestoresWhatItFoundAndSkipsEmptyEntries) {
  OpenStage(2);
  GameObject* root = Find("StageSceneController");
  GameObject* host = GameObject::Create("Host", root);
  GameObject* a = GameObject::Create("A", root);
  auto* group = a->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  group->blocksRaycasts = false;
  GameObject* b = GameObject::Create("B", root);  // no group of its own yet
  host->SetActive(false);
  auto* cover = host->AddComponent<CoverWhileShown>();
  cover->covered = {a, nullptr, b};
  host->SetActive(true);
  EXPECT_EQ(group->alpha, 0.0f);
  ASSERT_NE(b->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_EQ(b->GetComponent<CanvasGroup>()->alpha, 0.0f);
  host->SetActive(false);
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(b->GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(b->GetComponent<CanvasGroup>()->blocksRaycasts);
}
