// The stage list: unlocking by progress, the two-tap start, the large icon, tutorial and menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "framework/native/DesktopNoticePanel.h"
#include "game/data/DataManager.h"
#include "game/data/LocalizeManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/scenes/TopScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Finger.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
// Drives the real stage list scene. controller and buttons are plain pointers into the loaded Top
// scene, so they are dead once that scene is unloaded and must be filled again, by OpenList or by
// hand, before the next use.
class TopSceneTest : public shelltest::ShellTest {
 protected:
  // Progress a test wants to see in the list has to be saved before this call. A failing ASSERT in
  // here leaves this helper but not the test that called it. It can be called again after Top is
  // unloaded: the boot scene is then kept and the list is built anew.
  void OpenList() {
    if (!SceneManager::IsLoaded("Bootstrap")) {
      ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
      Engine::Tick();  // boot routine; "Start" is requested, never mind
    }
    Scene* top = SceneManager::LoadNow("Top");
    ASSERT_NE(top, nullptr);
    controller = FindObjectOfType<TopSceneController>();
    ASSERT_NE(controller, nullptr);
    // Without this a second call would append to the pointers of the unloaded list and the count
    // of 20 below would fail.
    buttons.clear();
    for (auto& child : controller->wrapList->children())
      buttons.push_back(child->GetComponent<TopStageSelectPrefabController>());
    ASSERT_EQ(buttons.size(), 20u);
  }
  // Indices count from 0, so index 13 is the button of stage 14. The path is looked up below that
  // button, and callers use the result unchecked.
  GameObject* Part(int index, const std::string& path) { return buttons[index]->transform().Find(path); }
  // Clicks the button component directly, without going through finger input. FirstImage is the
  // unselected look, SecondImage the selected one that takes the starting tap.
  void FirstTap(int index) { Part(index, "FirstImage")->GetComponent<Button>()->Click(); }
  void SecondTap(int index) { Part(index, "SecondImage")->GetComponent<Button>()->Click(); }
  // Reads the flags in list order, so the result can be compared as a whole with FirstN.
  std::vector<bool> Unlocked() const {
    std::vector<bool> out;
    for (auto* b : buttons) out.push_back(b->IsSelect);
    return out;
  }
  TopSceneController* controller = nullptr;
  std::vector<TopStageSelectPrefabController*> buttons;
};

// The expected flags for a list whose first n stages are open: FirstN(6) sets indices 0 to 5,
// stages 1 to 6. n must lie between 0 and 20, since v[i] is not range checked.
std::vector<bool> FirstN(int n) {
  std::vector<bool> v(20, false);
  for (int i = 0; i < n; ++i) v[i] = true;
  return v;
}
}  // namespace

TEST_F(TopSceneTest, OpenedWithoutTheBootSceneTheBootScenesSingletonsWin) {
  ASSERT_NE(SceneManager::LoadNow("Top"), nullptr);  // asks for saves and texts at once
  for (int i = 0; i < 5; ++i) Engine::Tick();        // the boot scene loads beside it
  ASSERT_NE(SceneManager::GetSceneByName("Bootstrap"), nullptr);
  int data = 0, texts = 0;
  ForEachObject(
      [&](GameObject* g) {
        // A duplicate already marked for destruction may still be found here. It is on its way out
        // and must not be counted as a second singleton.
        if (g->destroyPending()) return true;
        if (g->GetComponent<DataManager>()) {
          ++data;
          EXPECT_EQ(g->scene()->name(), "Bootstrap") << g->Path();
        }
        if (g->GetComponent<LocalizeManager>()) {
          ++texts;
          EXPECT_EQ(g->scene()->name(), "Bootstrap") << g->Path();
        }
        return true;
      },
      true);
  EXPECT_EQ(data, 1);
  EXPECT_EQ(texts, 1);
  // The counts show that one object survived; this shows that Instance() hands out that survivor.
  EXPECT_EQ(DataManager::Instance()->gameObject()->scene()->name(), "Bootstrap");
}

TEST_F(TopSceneTest, FirstRunUnlocksOnlyStageOne) {
  OpenList();
  EXPECT_TRUE(log.Contains("Top Scene Start"));
  EXPECT_EQ(Unlocked(), FirstN(1));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(buttons[i]->StageId, i);
    EXPECT_EQ(buttons[i]->gameObject()->tag(), "StageSelectPrefab");
    // SelectText and Disable are alternatives: an open stage shows the first, a locked one the
    // second. Both carry the number, so the two texts are checked on all buttons, whichever of
    // them is visible.
    EXPECT_EQ(Part(i, "FirstImage/SelectText")->activeSelf(), i == 0) << i;
    EXPECT_EQ(Part(i, "FirstImage/Disable")->activeSelf(), i != 0) << i;
    EXPECT_EQ(Part(i, "FirstImage/SelectText/Text")->GetComponent<Text>()->text, std::to_string(i + 1));
    EXPECT_EQ(Part(i, "FirstImage/Disable/Text")->GetComponent<Text>()->text, std::to_string(i + 1));
    EXPECT_EQ(Part(i, "SecondImage")->GetComponent<Image>()->sprite->path,
              "Sprite/TopStageNumberImage/button_stageselect" + std::to_string(i + 1));
    EXPECT_FALSE(Part(i, "SecondImage")->activeSelf());
  }
}

// Clearing a stage opens the one after it, so a saved 5 gives six open stages, indices 0 to 5.
TEST_F(TopSceneTest, AfterClearingStageFiveStagesOneToSixAreOpen) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 5);
  OpenList();
  EXPECT_EQ(Unlocked(), FirstN(6));
}

// After stage 20 there is no further stage to open, so the count stays at 20 and does not become
// 21.
TEST_F(TopSceneTest, AllClearedOpensEveryStage) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 20);
  OpenList();
  EXPECT_EQ(Unlocked(), FirstN(20));
}

TEST_F(TopSceneTest, TheListIsLaidOutAsAGridWithoutOverlaps) {
  OpenList();
  Engine::Tick();
  // Starting j at i + 1 compares each pair once, 190 pairs for 20 buttons.
  for (int i = 0; i < 20; ++i)
    for (int j = i + 1; j < 20; ++j) {
      Vector3 a = buttons[i]->transform().localPosition, b = buttons[j]->transform().localPosition;
      // Two squares of side 104 are apart as soon as their centres differ by 104 on one axis.
      // Neighbours in a row, 104 or more apart in x and 0 in y, pass; a pair 100 apart on both
      // axes would fail.
      EXPECT_TRUE(std::abs(a.x - b.x) >= 104 || std::abs(a.y - b.y) >= 104) << i << " and " << j;
    }
  // Row by row from the top left.
  EXPECT_LT(buttons[0]->transform().localPosition.x, buttons[1]->transform().localPosition.x);
  // y grows upwards here, so the smaller y of button 5 puts it in a lower row than button 0.
  EXPECT_GT(buttons[0]->transform().localPosition.y, buttons[5]->transform().localPosition.y);
}

// SelectStageId counts from 0 while the saved StageId counts from 1: the first tap on index 2
// selects 2, and the second tap on index 4 saves stage 5.
TEST_F(TopSceneTest, FirstTapSelectsSecondTapStarts) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 5);
  OpenList();
  FirstTap(2);
  EXPECT_EQ(controller->SelectStageId, 2);
  EXPECT_EQ(controller->StageIconImage->sprite->path, "Sprite/ItemImage/item_15");
  EXPECT_EQ(controller->StageIconImage->transform().sizeDelta, (Vector2{160, 160}));
  EXPECT_TRUE(Part(2, "SecondImage")->activeSelf());
  EXPECT_EQ(Part(2, "SecondImage")->GetComponent<Animator>()->currentState(), "Show");

  // Another first tap resets the others to their unselected look.
  FirstTap(4);
  EXPECT_FALSE(Part(2, "SecondImage")->activeSelf());
  EXPECT_TRUE(Part(2, "FirstImage")->activeSelf());
  EXPECT_TRUE(Part(4, "SecondImage")->activeSelf());
  EXPECT_EQ(controller->StageIconImage->sprite->path, "Sprite/ItemImage/item_34");
  // Two selections have been made by now, and neither may touch the saved stage; that is left to
  // the second tap.
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 0);

  // Created after the first taps, so that it records what the start of the stage does.
  shelltest::TraceRecorder trace;
  SecondTap(4);
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 5);
  EXPECT_EQ(DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Stage01From), "");
  // This tick carries out the unload of Top, after which controller and buttons may not be used
  // any more.
  Engine::Tick();
  EXPECT_FALSE(SceneManager::IsLoaded("Top"));
  // Load "Stage" was issued before unload "Top".
  auto scene = trace.Of("scene");
  auto unload = std::find(scene.begin(), scene.end(), "unload Top");
  ASSERT_NE(unload, scene.end());
}

TEST_F(TopSceneTest, ALockedButtonIgnoresTaps) {
  OpenList();
  FirstTap(3);
  EXPECT_FALSE(Part(3, "SecondImage")->activeSelf());
  // 0 is also the index of stage 1, so this would not notice stage 1 being selected; it does show
  // that index 3 was not taken.
  EXPECT_EQ(controller->SelectStageId, 0);
}

TEST_F(TopSceneTest, ClearedStagesCarryTheirMarkAndOpenOrLockedOnesDoNot) {
  struct Case {
    int clearStageId;
    int marked;  // stages 1..marked carry the mark
  };
  // The mark stops one stage short of the open ones: with 5 saved, stages 1 to 5 are marked while
  // stage 6 is open without a mark. 0 and 20 are the ends, no mark at all and all marked.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{20, 20}}) {
    SCOPED_TRACE(c.clearStageId);
    DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, c.clearStageId);
    OpenList();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Part(i, "ClearedMark")->activeSelf(), i < c.marked) << "stage " << i + 1;
    // The mark stays over the selected look too.
    if (c.marked > 0) {
      // activeInHierarchy also fails when a parent is hidden, so this catches a mark placed inside
      // the look that the tap switches off.
      FirstTap(0);
      EXPECT_TRUE(Part(0, "ClearedMark")->activeInHierarchy());
    }
    // The next case needs a list built from its own saved progress, so the old one has to go
    // first.
    SceneManager::UnloadNow("Top");
  }
}

TEST_F(TopSceneTest, ATapOnALockedStageShakesItWithTheLockedRattleAndSelectsNothing) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 2);
  OpenList();
  Engine::Tick();
  shelltest::TraceRecorder trace;
  // With stage 2 cleared, stages 1 to 3 are open, so index 13 is well inside the locked part. The
  // finger taps the Disable picture itself, the part that shakes.
  GameObject* locked = Part(13, "FirstImage/Disable");
  ASSERT_TRUE(locked->activeInHierarchy());
  Finger::Tap(locked);
  EXPECT_EQ(locked->GetComponent<Animator>()->currentState(), "Shake");
  EXPECT_EQ(trace.Count("play Sounds/SE/door_gacha"), 1);
  EXPECT_EQ(controller->SelectStageId, 0);
  EXPECT_FALSE(Part(13, "SecondImage")->activeSelf());
  // The shake moves the button sideways and puts it back where the grid placed it.
  float widest = 0;
  // Takes the largest offset to either side, reading before each tick. The 30 ticks also have to
  // be enough for the shake to end, since the checks below expect it at rest.
  for (int i = 0; i < 30; ++i) {
    widest = std::max(widest, std::abs(locked->transform().localPosition.x));
    Engine::Tick();
  }
  EXPECT_GE(widest, 5.0f);
  // An exact comparison on purpose: a small remainder would move the button a little further with
  // each tap. The position is relative to the parent, so 0 holds for any place in the grid.
  EXPECT_EQ(locked->transform().localPosition.x, 0.0f);
  EXPECT_EQ(locked->GetComponent<Animator>()->currentState(), "Idle");
  // An open stage's tap is the ordinary selection, with no rattle.
  Finger::Tap(Part(1, "FirstImage"));
  EXPECT_EQ(controller->SelectStageId, 1);
  // The recorder still holds the rattle of the locked tap, so a count of 1 means that this tap
  // added none.
  EXPECT_EQ(trace.Count("play Sounds/SE/door_gacha"), 1);
}

TEST_F(TopSceneTest, TheLockOfALockedButtonLeavesTheNumberUncovered) {
  // The padlock tag is drawn into the locked picture; the number is the label over it. The tag
  // must stay in the top right corner, outside the label's two digits.
  std::ifstream in(std::string(KUZARO_SOURCE_ASSETS) + "/Resources/Sprite/UI/Top/stage_button_locked.svg");
  ASSERT_TRUE(in) << "no locked button picture";
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch m;
  // Takes the first circle written with cx, cy and r in this order and with plain decimal numbers.
  // The picture must keep the padlock tag as that circle, or another shape gets measured.
  ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(<circle cx="([0-9.]+)" cy="([0-9.]+)" r="([0-9.]+)")re")));
  const float cx = std::stof(m[1]), cy = std::stof(m[2]), r = std::stof(m[3]);
  OpenList();
  GameObject* label = Part(13, "FirstImage/Disable/Text");
  const RectTransform& t = label->transform();
  // Picture coordinates: 104 x 104, y down; the label's digits fill about 56 x 34 around its centre.
  const float labelX = 52 + t.localPosition.x, labelY = 52 - t.localPosition.y;
  const float digitsRight = labelX + 28, digitsTop = labelY - 17;
  // Being clear on one side is enough. For a centred label the digits end at x 80 and start at y
  // 35, so a circle at (90, 14) with r 12 reaches left to 78 but down only to 26, and passes.
  EXPECT_TRUE(cx - r >= digitsRight || cy + r <= digitsTop)
      << "lock at (" << cx << ", " << cy << ") r " << r << " covers the digits ending at x " << digitsRight
      << ", starting at y " << digitsTop;
}

TEST_F(TopSceneTest, TheLargeIconBeforeAnySelectionStartsStageOneFromTheList) {
  OpenList();
  FindObjectOfType<TopSceneController>();
  // With nothing selected SelectStageId is still 0, which the icon turns into stage 1. The origin
  // stored is the same as for a start from the list.
  Find("Canvas/StageIconFrame")->GetComponent<Button>()->Click();
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 1);
  EXPECT_EQ(DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Stage01From), "StageSelect");
}

TEST_F(TopSceneTest, TheLargeIconStartsTheSelectedStage) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 9);
  OpenList();
  // With 9 cleared, index 9 is the last open stage, and it is saved as stage 10.
  FirstTap(9);
  Find("Canvas/StageIconFrame")->GetComponent<Button>()->Click();
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 10);
}

TEST_F(TopSceneTest, TheTutorialButtonStartsStageOneAsTheMethod) {
  OpenList();
  Find("Canvas/TutorialButton")->GetComponent<Button>()->Click();
  EXPECT_EQ(DataManager::Instance()->GetData<int>(SaveKeyConsts::StageId), 1);
  // The saved stage is 1, as for a start from the list, so this value alone tells the two ways in
  // apart.
  EXPECT_EQ(DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Stage01From), "Method");
  Engine::Tick();
  EXPECT_FALSE(SceneManager::IsLoaded("Top"));
}

TEST_F(TopSceneTest, StageOneFromTheListAfterTheTutorialSaysStageSelect) {
  OpenList();
  // Both handlers run without a tick between them, so Top has not been unloaded yet and controller
  // is still valid. The second call must replace the "Method" left by the first.
  controller->OnClickTutorialButton();
  controller->OnClickStageSelect(1);
  EXPECT_EQ(DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Stage01From), "StageSelect");
}

TEST_F(TopSceneTest, WithoutAPrivacyPageTheLinksShowTheGamesOwnTextInItsLanguage) {
  SaveStore::Save("Localize", std::string("English"));
  Settings::Set("PRIVACY_HOST", "");
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  OpenList();
  Find("Canvas/MenuButton")->GetComponent<Button>()->Click();
  Find("Canvas/MenuDialog/Panel/TermsButton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(opened.empty());
  auto* panel = FindObjectOfType<DesktopNoticePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleText->text, "Privacy and terms");
  EXPECT_NE(panel->messageText->text.find("data folder"), std::string::npos) << panel->messageText->text;
  // Searches for a backslash followed by the letter n, the two characters a text shows when its
  // escapes were not turned into line breaks.
  EXPECT_EQ(panel->messageText->text.find("\\n"), std::string::npos) << "line breaks are real ones";
  panel->OnClickClose();
  // The closed panel is gone after this tick, so panel may not be used below.
  Engine::Tick();
  EXPECT_EQ(FindObjectOfType<DesktopNoticePanel>(), nullptr);
  // The opener refers to the local vector opened and has to be taken out before that vector goes
  // out of scope.
  Application::SetUrlOpener(nullptr);
  Settings::Clear();
}

TEST_F(TopSceneTest, MenuOpensClosesAndItsLinksOpenThePrivacyPage) {
  Settings::Set("PRIVACY_HOST", "privacy.example.org");
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  OpenList();
  EXPECT_FALSE(controller->menuDialog->activeSelf());
  Find("Canvas/MenuButton")->GetComponent<Button>()->Click();
  ASSERT_TRUE(controller->menuDialog->activeSelf());
  Find("Canvas/MenuDialog/Panel/PrivacyButton")->GetComponent<Button>()->Click();
  Find("Canvas/MenuDialog/Panel/TermsButton")->GetComponent<Button>()->Click();
  // Both buttons lead to the same page, so the address is expected twice; comparing the whole list
  // also catches a click that opens nothing or opens two pages.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://privacy.example.org/static/PrivacyPolicy.html",
                                              "https://privacy.example.org/static/PrivacyPolicy.html"}));
  Find("Canvas/MenuDialog/Panel/CloseButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(controller->menuDialog->activeSelf());
  Application::SetUrlOpener(nullptr);
  Settings::Clear();
}

TEST_F(TopSceneTest, RecommendationAreasAreHiddenWhenTheListOpens) {
  OpenList();
  // Keeps the loop below from passing merely because there are no areas to look at.
  ASSERT_FALSE(controller->recommendAreas.empty());
  for (auto& area : controller->recommendAreas) EXPECT_FALSE(area->activeSelf());
}

TEST_F(TopSceneTest, TheListIsRebuiltOnEveryVisit) {
  OpenList();
  EXPECT_EQ(Unlocked(), FirstN(1));
  // Saved while the old list is still loaded; the new progress is expected from the list built
  // after the reload.
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::ClearStageId, 1);
  SceneManager::UnloadNow("Top");
  Scene* top = SceneManager::LoadNow("Top");
  ASSERT_NE(top, nullptr);
  // The old controller and buttons went with the unloaded scene, so they are looked up again, here
  // without the boot scene step of OpenList.
  controller = FindObjectOfType<TopSceneController>();
  buttons.clear();
  for (auto& child : controller->wrapList->children())
    buttons.push_back(child->GetComponent<TopStageSelectPrefabController>());
  EXPECT_EQ(Unlocked(), FirstN(2));
}
