// The bad ends in which Kuzaro (or the Kuzaro cat) carries Boku off in a room with the open
// front door or gate: he leaves through it, up the path outside, and never walks off the other
// way or out under an arrow. Each case plays the bad end's own animator state on the stage's own
// template, with the door shown open, and follows the figure frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;

namespace {
struct Span {
  float left, right, bottom;
};
Span SpanOf(GameObject* g) {
  Rect r = g->transform().rect();
  Affine m = g->transform().localToWorld();
  Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y)};
}
float AlphaOf(GameObject* g) {
  if (auto* group = g->GetComponent<CanvasGroup>()) return group->alpha;
  if (auto* image = g->GetComponent<Image>()) return image->color.a;
  return 1;
}

struct Case {
  int stage;
  const char* door;    // the open door or gate, under the stage's root
  const char* holder;  // the object whose animator plays the state, under the stage's root;
                       // with `fromTemplate`, the parent a Kuzaro is made under
  bool fromTemplate;   // a Kuzaro made from the stage's Kuzaro template, as the stage makes him
  const char* state;
  const char* figure;  // the part that moves, under the holder (or under the new Kuzaro)
};

void PrintTo(const Case& c, std::ostream* os) { *os << "stage " << c.stage << " " << c.state; }

class BadEndDoorwayTest : public stagetest::StageTest, public ::testing::WithParamInterface<Case> {
 protected:
  BadEndDoorwayTest() : StageTest(stagetest::GameAssets()) {}
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  GameObject* Part(const std::string& path) { return Scene()->stagePrefabStage->transform().Find(path); }
  // The common Kuzaro, the template stages 9 and 10 make theirs from.
  static KuzaroPrefabController* MakeKuzaro(GameObject* parent) {
    GameObject* made = Instantiate(Resources::Load<Prefab>("Prefabs/Characters/Kuzaro"), parent);
    return made ? made->GetComponent<KuzaroPrefabController>() : nullptr;
  }
};

TEST_P(BadEndDoorwayTest, HeCarriesBokuOutThroughTheOpenDoor) {
  const Case c = GetParam();
  OpenStage(c.stage);
  Frames(1);
  GameObject* door = Part(c.door);
  GameObject* holder = Part(c.holder);
  ASSERT_NE(door, nullptr) << c.door;
  ASSERT_NE(holder, nullptr) << c.holder;
  door->SetActive(true);
  Animator* animator = nullptr;
  GameObject* root = holder;
  if (c.fromTemplate) {
    KuzaroPrefabController* kuzaro = MakeKuzaro(holder);
    ASSERT_NE(kuzaro, nullptr);
    root = kuzaro->gameObject();
    animator = kuzaro->kuzaroAnimator.get();
  } else {
    holder->SetActive(true);
    animator = holder->GetComponent<Animator>();
  }
  ASSERT_NE(animator, nullptr);
  animator->Play(c.state);
  Frames(1);
  GameObject* figure = root->transform().Find(c.figure);
  ASSERT_NE(figure, nullptr) << c.figure;
  ASSERT_TRUE(figure->activeInHierarchy()) << c.state << " shows " << c.figure;

  const Span doorway = SpanOf(door);
  const Vector3 start = figure->transform().position();
  // He may come from beside the door, never go past it, away from where he came from.
  const float lowest = std::min(start.x, doorway.left), highest = std::max(start.x, doorway.right);
  Vector3 at = start;
  float scale = std::abs(figure->transform().localScale.y);
  bool gone = false;
  for (int frame = 0; frame < 60 * 5 && !gone; ++frame) {
    Frames(1);
    if (!figure->activeInHierarchy() || AlphaOf(figure) < 0.02f) {
      gone = true;
      break;
    }
    at = figure->transform().position();
    EXPECT_GE(at.x, lowest - 1) << "frame " << frame;
    EXPECT_LE(at.x, highest + 1) << "frame " << frame;
    scale = std::abs(figure->transform().localScale.y);
  }
  EXPECT_TRUE(gone) << "still to be seen at the end of " << c.state;
  EXPECT_GE(at.x, doorway.left) << "he leaves within the doorway";
  EXPECT_LE(at.x, doorway.right) << "he leaves within the doorway";
  EXPECT_GT(at.y, start.y + 80) << "up the path outside";
  EXPECT_LT(scale, 0.6f) << "smaller as he goes away from us";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BadEndDoorwayTest,
    ::testing::Values(
        Case{7, "CenterRoom/GateOpen", "CenterRoom/BadBokuAndKuzaro", false, "BokuKuzaroAway", "Carry"},
        Case{9, "CenterRoom/DoorOpen", "CenterRoom/KuzaroWrap", true, "ClothTakeAway", "PoseCarry"},
        Case{10, "CenterRoom/DoorOpen", "CenterRoom/KuzaroParent", true, "MakibishiBadHome", "PoseCarry"},
        Case{15, "CenterRoom/DoorOpen", "CenterRoom/BadBokuAndKuzaro", false, "BokuKuzaroAway", "Figure"},
        Case{18, "CenterRoom/DoorOpen", "CenterRoom/KuzaroNekoBoku", false, "KuzaroCatTakeAway", "Figure"},
        Case{19, "CenterRoom/DoorOpen", "CenterRoom/KuzaroGaku", false, "TakeAway", "Figure"},
        Case{19, "CenterRoom/DoorOpen", "CenterRoom/KuzaroGaku", false, "NikuTakeAway", "Figure"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      return "Stage" + std::to_string(info.param.stage) + "_" + info.param.state;
    });

// Stage 9's Kuzaro turns to leave through the door before Boku gives himself away.
TEST_F(BadEndDoorwayTest, InStageNineHeTurnsToLeaveIntoTheDoorway) {
  OpenStage(9);
  Frames(1);
  GameObject* door = Part("CenterRoom/DoorOpen");
  door->SetActive(true);
  KuzaroPrefabController* kuzaro = MakeKuzaro(Part("CenterRoom/KuzaroWrap"));
  ASSERT_NE(kuzaro, nullptr);
  kuzaro->kuzaroAnimator->Play("ClothLeave");
  Frames(1);
  GameObject* back = kuzaro->gameObject()->transform().Find("PoseBack");
  ASSERT_TRUE(back && back->activeInHierarchy());
  const Vector3 start = back->transform().position();
  Frames(70);
  const Span doorway = SpanOf(door);
  const Vector3 end = back->transform().position();
  EXPECT_GE(end.x, doorway.left);
  EXPECT_LE(end.x, doorway.right);
  EXPECT_GT(end.y, start.y) << "a step into the doorway";
  EXPECT_LT(std::abs(end.x - start.x), 40) << "not off across the hall";
}
}  // namespace
