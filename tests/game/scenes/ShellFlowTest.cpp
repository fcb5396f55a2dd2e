// The shell's scenes as the player meets them: boot, splash, opening, stage list and ending,
// run on the game's own content with the fixed clock.
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/data/MasterData.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/scenes/BootstrapSceneController.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TopScene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
class ShellFlowTest : public shelltest::ShellTest {
 protected:
  // Loads only the boot scene and then waits for Start, which the boot opens by itself. A failed
  // ASSERT leaves this helper but not the test that called it.
  void Boot() {
    ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
    ASSERT_TRUE(RunUntilLoaded("Start"));
  }
  // Runs whole frames until `done` holds, at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames to the second plus one, so 4 seconds allow 241 ticks. The condition is
    // tested before each tick and once more after the last, so a change in the final frame still
    // counts.
    for (int i = 0; i < int(seconds * 60) + 1; ++i) {
      if (done()) return true;
      Engine::Tick();
    }
    return done();
  }
  // Looks through all scenes, the survivors' scene included. For "Canvas/StartAnimation/Splash" it
  // takes roots named "Canvas" and asks their transform for "StartAnimation/Splash"; when that
  // fails, the search goes on, since several scenes can have a root of the same name.
  GameObject* Object(const std::string& path) {
    for (Scene* s : SceneManager::allScenes())
      for (auto& r : s->roots()) {
        auto slash = path.find('/');
        if (r->name() != path.substr(0, slash)) continue;
        // Must come before the child lookup: without a slash, slash + 1 wraps round to 0 and the
        // root's own name would be searched for below it.
        if (slash == std::string::npos) return r.get();
        if (GameObject* g = r->transform().Find(path.substr(slash + 1))) return g;
      }
    return nullptr;
  }
  // Calls the button directly, without a touch at a screen position.
  void ClickButton(const std::string& path) {
    GameObject* g = Object(path);
    ASSERT_NE(g, nullptr) << path;
    auto* b = g->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Click();
  }
  // A path that is not found counts as inactive, so false can also mean that the object's scene is
  // not loaded.
  bool Active(const std::string& path) {
    GameObject* g = Object(path);
    return g && g->activeInHierarchy();
  }
  // Being a member, it records from before Boot, so lines written during the boot can be checked
  // too.
  shelltest::TraceRecorder trace;
};

constexpr const char* kOpening = "Canvas/StartAnimation/Opening";
constexpr const char* kStartButton = "Canvas/StartAnimation/Opening/StartButton";
constexpr const char* kSplash = "Canvas/StartAnimation/Splash";
}  // namespace

TEST_F(ShellFlowTest, BootLoadsMasterDataSettlesTheLanguageAndOpensTheStartScene) {
  // Set before Boot, because the language is settled while booting.
  Application::SetSystemLanguage("zh-Hant");
  Boot();
  EXPECT_TRUE(log.Contains("Boot Init"));
  EXPECT_TRUE(log.Contains("言語 : TChinese"));
  EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Bootstrap", "Start"}));
  ASSERT_NE(Find("BootstrapSceneController"), nullptr);
  EXPECT_NE(Find("BootstrapSceneController")->GetComponent<BootstrapSceneController>(), nullptr);
  // Tied to the game's own master data: twenty stages and an item with the id 26.
  EXPECT_EQ(MaStageModelManager::Instance()->MaStageModels->size(), 20u);
  EXPECT_NE(MaItemModelManager::Instance()->Find(26), nullptr);
  // The singletons are the boot scene's own objects.
  EXPECT_EQ(NoTouchColliderManager::Instance()->gameObject()->scene()->name(), "Bootstrap");
  EXPECT_FALSE(NoTouchColliderManager::Instance()->IsShown());
  // The background layer has moved among the survivors.
  EXPECT_EQ(Object("BGLayer")->scene(), SceneManager::survivorsScene());
}

TEST_F(ShellFlowTest, TheCameraIsFittedToTheScreenAtBoot) {
  // The size has to be in place before the load, as the camera's rect is read straight afterwards
  // without a tick.
  Screen::SetSize(1080, 2340);
  ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->rect, (Rect{0, 0.09f, 1, 0.82f}));
}

TEST_F(ShellFlowTest, FirstRunShowsTheSplashThenTheOpeningAndItsStartButton) {
  Boot();
  Engine::Tick();
  EXPECT_TRUE(Active(kSplash));
  EXPECT_FALSE(Active(kOpening));
  // The 4 seconds are an upper limit; the wait ends in the first frame that shows the opening.
  ASSERT_TRUE(RunUntil([&] { return Active(kOpening); }, 4));
  EXPECT_FALSE(Active(kSplash));
  // The opening marks itself as seen in the save data. The second-run test sets this same flag to
  // have it skipped.
  EXPECT_TRUE(DataManager::Instance()->GetData<bool>(SaveKeyConsts::CheckOpening));
  EXPECT_TRUE(trace.Has("sound Start/Canvas/StartSceneController play Sounds/BGM/start"));
  EXPECT_EQ(Object("Canvas/StartAnimation")->GetComponent<Animator>()->currentState(), "Start");
  EXPECT_FALSE(Active(kStartButton));
  ASSERT_TRUE(RunUntil([&] { return Active(kStartButton); }, 6));
  // The start button leads to the stage list.
  ClickButton(kStartButton);
  // The click only requests the scene change; the next tick carries it out.
  Engine::Tick();
  EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Bootstrap", "Top"}));
}

TEST_F(ShellFlowTest, SecondRunGoesFromTheSplashStraightToTheStageList) {
  // Saved before Boot so that the start scene finds the flag when it decides what follows the
  // splash.
  DataManager::Instance()->SaveData<bool>(SaveKeyConsts::CheckOpening, true);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SceneManager::IsLoaded("Top"); }, 4));
  EXPECT_FALSE(SceneManager::IsLoaded("Start"));
  // Goes through the whole trace, because an opening that was shown briefly would leave no sign in
  // the final scene list.
  for (auto& line : trace.Lines()) EXPECT_EQ(line.find("Opening"), std::string::npos) << line;
}

TEST_F(ShellFlowTest, ScenesOpenedWithoutTheBootSceneLoadItBesideThem) {
  for (const char* scene : {"Top", "Ending"}) {
    // Clears the previous pass; a Bootstrap left over from Top would otherwise satisfy the wait
    // for Ending.
    Engine::Reset();
    ASSERT_NE(SceneManager::LoadNow(scene), nullptr) << scene;
    ASSERT_TRUE(RunUntilLoaded("Bootstrap", 3)) << scene;
    EXPECT_EQ(LoadedSceneNames()[0], scene);
    int boots = 0;
    // Adds 1 for each matching name, so a second boot scene would give 2.
    for (auto& n : LoadedSceneNames()) boots += n == "Bootstrap";
    EXPECT_EQ(boots, 1) << scene;
  }
}

TEST_F(ShellFlowTest, TheEndingShowsItsButtonOnlyAfterTheAnimationAndLeadsBackToTheList) {
  ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
  ASSERT_NE(SceneManager::LoadNow("Ending"), nullptr);
  EXPECT_TRUE(log.Contains("Home Scene Ending"));
  const std::string buttons = "Canvas/EndingAnimation/EndButtons";
  const std::string text = "Canvas/EndingAnimation/CompleteText";
  EXPECT_TRUE(Active("Canvas/EndingAnimation"));
  // Together with the wait below, this places the button's appearance between 4.5 and about 6.5
  // seconds after the scene opens.
  Engine::RunSeconds(4.5);
  EXPECT_FALSE(Active(buttons));
  EXPECT_FALSE(Active(text));
  ASSERT_TRUE(RunUntil([&] { return Active(buttons); }, 2));
  EXPECT_TRUE(Active(text));
  ClickButton(buttons + "/EndButton");
  Engine::Tick();
  EXPECT_FALSE(SceneManager::IsLoaded("Ending"));
  EXPECT_TRUE(SceneManager::IsLoaded("Top"));
}
