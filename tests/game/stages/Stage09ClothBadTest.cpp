// Stage 9's clothes test at the door: which picture Boku's standing image shows decides between
// the clothes bad end and the standard catch. The scripts reach the game's own two pictures; the
// names around "UIMask" and an image with no picture are checked here.
#include <gtest/gtest.h>

#include <memory>

#include "game/stage/StageTestSupport.h"
#include "game/stages/stage09.h"
#include "platform/core/Resources.h"
#include "platform/ui/UI.h"

using namespace kz;

namespace {
class Stage09ClothBadTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    GameObject* root = GameObject::Create("Stage09");
    stage = root->AddComponent<Stage09PrefabController>();
    image = GameObject::Create("BokuStanding", root)->AddComponent<Image>();
    stage->bokuStandingImage = image;
  }
  void Show(const char* path) {
    if (!path) {
      image->sprite.reset();
      return;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    image->sprite = sprite;
  }
  Stage09PrefabController* stage = nullptr;
  Image* image = nullptr;
};

TEST_F(Stage09ClothBadTest, OnlyThePictureNamedUIMaskSparesBokuTheClothes) {
  struct Case {
    const char* sprite;  // null: no picture
    bool isSuccess;
    bool clothBad;
  } cases[] = {
      {"Sprite/UI/UIMask", false, false},
      {"UIMask", false, false},
      {"Sprite/Stages/Stage09/UIMask", false, false},
      {"Sprite/Stages/Stage09/boku_in_coats", false, true},
      {"Sprite/UI/UIMaskDark", false, true},
      {"Sprite/UIMask/boku", false, true},
      {nullptr, false, true},
      {"Sprite/Stages/Stage09/boku_in_coats", true, false},
      {nullptr, true, false},
  };
  for (const Case& c : cases) {
    Show(c.sprite);
    EXPECT_EQ(stage->checkClothBad(c.isSuccess), c.clothBad)
        << (c.sprite ? c.sprite : "(no picture)") << (c.isSuccess ? " with the flag" : " without the flag");
  }
}

TEST_F(Stage09ClothBadTest, NoStandingImageCountsAsNotUIMask) {
  stage->bokuStandingImage = nullptr;
  EXPECT_TRUE(stage->checkClothBad(false));
  EXPECT_FALSE(stage->checkClothBad(true));
}
}  // namespace
