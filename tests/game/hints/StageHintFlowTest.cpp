// The hint of stage 1 in the game's own boot and stage scenes, by finger: the start-up
// component starts the ads, the hint dialog of the stage scene asks for a video, our native ad
// layer shows its sponsored panel, and once it is closed the hint can be read.
#include "framework/prefs/XPlayerPrefs.h"
#include "game/data/LocalizeManager.h"
#include "game/hints/HintConfirmDialogController.h"
#include "game/hints/HintDialogController.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "services/ads/GameAdManager.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "game/stage/StageTestSupport.h"

using namespace stagetest;

namespace {

class StageHintFlowTest : public StageTest {
 protected:
  StageHintFlowTest() : StageTest(GameAssets()) {}
  void SetUp() override {
    StageTest::SetUp();
    kz::Settings::Clear();
    XPlayerPrefs::Unload();
    kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override {
    StageTest::TearDown();
    XPlayerPrefs::Unload();
    kz::Settings::Clear();
  }
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST_F(StageHintFlowTest, StageOnesHintIsReadAfterTheSponsoredVideoWasWatchedAndClosed) {
  kz::SaveStore::Save("Localize", std::string("English"));
  OpenStage(1);
  ASSERT_NE(GameAdManager::ExistingInstance(), nullptr);  // LentroRec of the boot scene started the ads
  EXPECT_TRUE(GameAdManager::ExistingInstance()->isInit);

  auto* stage = Find("StageSceneController")->GetComponent<StageSceneController>();
  stage->OnClickHintDialog();  // the menu's or the game-over dialog's hint button
  kz::GameObject* hint = Find("StageSceneController/HintDialog");
  ASSERT_TRUE(hint && hint->activeInHierarchy());
  kz::GameObject* text = Find("StageSceneController/HintDialog/Panel/Row0/HintText");
  kz::GameObject* button = Find("StageSceneController/HintDialog/Panel/Row0/HintButton");
  EXPECT_FALSE(text->activeInHierarchy());
  EXPECT_FALSE(Find("StageSceneController/HintDialog/Panel/Row1")->activeInHierarchy());
  EXPECT_EQ(text->GetComponent<kz::Text>()->text, LocalizeManager::Instance()->GetLocalizedText("HINT_STAGE1_0"));

  Tap(button);
  kz::GameObject* confirm = Find("StageSceneController/HintConfirmDialog");
  ASSERT_TRUE(confirm->activeInHierarchy());
  Tap(Find("StageSceneController/HintConfirmDialog/Panel/OKButton"));
  ASSERT_TRUE(RunUntil([] { return SponsoredAdPanel::Current() != nullptr; }, 1));
  EXPECT_FALSE(text->activeInHierarchy());  // not yet: the video plays
  auto* panel = SponsoredAdPanel::Current();
  ASSERT_TRUE(RunUntil([panel] { return panel->canClose(); }, 10));
  Tap(panel->closeButton->gameObject());
  Frames(2);
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
  EXPECT_TRUE(text->activeInHierarchy());
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_FALSE(confirm->activeInHierarchy());
  EXPECT_EQ(kz::SaveStore::LoadString("HintOpen").value_or(""),
            R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1}]})");
  EXPECT_EQ(text->GetComponent<kz::Text>()->text.rfind("Pick up the adhesive", 0), 0u);
}

}  // namespace
