// The stage scene's hint dialog and its confirmation: rows from "HintOpen", one request at a
// time, the error dialogs, and a hint opened through a watched video (the sponsored panel of
// our native ad layer, closed by finger) that is still open after a restart.
#include "game/hints/HintDialogController.h"

#include "game/data/LocalizeManager.h"
#include "game/hints/HintConsts.h"
#include "game/hints/HintDialogLayout.h"
#include "platform/device/JavaBridge.h"
#include "services/ads/CVADSDK.h"
#include "services/ads/GameAdManager.h"
#include "services/ads/plugins/VelmoBridgeDesktop.h"
#include "HintsTestSupport.h"

using namespace hinttest;
using stagetest::Frames;
using stagetest::Tap;

namespace {

// Drives the dialog through taps and its own handlers, then reads back the rows, the saved
// HintOpen text and the trace. The usual path is Start, open the dialog for a stage index, ask for
// a hint, confirm; the ad layer's answer then opens the hint or an error dialog. Ad settings and
// saved hints are put in place before Start. With the stub adapter the hint is open as soon as
// OnClickOk returns, while the native panel takes some frames and has to be closed first.
class HintDialogTest : public HintsTest {};

TEST_F(HintDialogTest, StageOneShowsItsOneRealHintAndNoFurtherRowOnceOpen) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  Start();
  stage->OnClickHintDialog();
  EXPECT_TRUE(RowShown(0));
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_FALSE(TextShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_FALSE(RowShown(2));
  EXPECT_EQ(RowText(0), LocalizeManager::Instance()->GetLocalizedText("HINT_STAGE1_0"));
  // Pins real words, since the comparison above would also hold if both sides gave the same wrong
  // text. rfind with position 0 looks only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(RowText(0).rfind("Pick up the adhesive", 0), 0u) << RowText(0);
  EXPECT_NE(RowText(0).find('\n'), std::string::npos);

  Tap(dialog->hintButtons[0].get());
  EXPECT_TRUE(Shown(dialog->hintConfirmDialog));
  // The dialog cannot be closed under an open confirmation; the button comes back once the request
  // has ended.
  EXPECT_FALSE(CloseButton()->interactable);
  confirm->OnClickOk();  // the stub "shows" the video at once
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(ButtonShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_TRUE(CloseButton()->interactable);
  EXPECT_FALSE(confirm->isClicked);
  // stageId counts from 0 and stageOpenIndex is the number of open hints, so stage one with one
  // open hint is saved as 0 and 1.
  EXPECT_EQ(HintOpen(), R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1}]})");
}

TEST_F(HintDialogTest, TheHintTextIsInTheChosenLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Japanese", "右の部屋で"}, {"SChinese", "先去右边的房间"}, {"TChinese", "先去右邊的房間"}};
  Start();
  for (const auto& [language, start] : cases) {
    // The language changes while the game runs; opening the dialog again is what brings the new
    // texts into the rows, so it follows each save.
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, language);
    OpenDialog(0);
    EXPECT_EQ(RowText(0).rfind(start, 0), 0u) << language << ": " << RowText(0);
  }
}

TEST_F(HintDialogTest, StageEightWithOneOpenShowsTextButtonAndNoThirdRow) {
  // Stage eight has index 7. With one hint open, row 0 shows its text, row 1 offers the button and
  // row 2 waits for row 1.
  kz::SaveStore::Save(SaveKeyConsts::HintOpen, std::string(R"({"hintOpenStatusList":[{"stageId":7,"stageOpenIndex":1}]})"));
  Start();
  OpenDialog(7);
  EXPECT_TRUE(RowShown(0));
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(ButtonShown(0));
  EXPECT_TRUE(RowShown(1));
  EXPECT_FALSE(TextShown(1));
  EXPECT_TRUE(ButtonShown(1));
  EXPECT_FALSE(RowShown(2));
  // The hidden row is filled all the same; being hidden does not mean being empty.
  EXPECT_EQ(RowText(2), LocalizeManager::Instance()->GetLocalizedText("HINT_STAGE8_2"));
}

TEST_F(HintDialogTest, OpeningTheSecondHintOfStageEightUpdatesItsEntryAndShowsTheThirdRow) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  // Two entries, to see that only the matching one changes: stage 7 goes from 1 to 2 in place,
  // stage 0 keeps its 1 and no third entry appears.
  kz::SaveStore::Save(SaveKeyConsts::HintOpen,
                      std::string(R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":1}]})"));
  Start();
  OpenDialog(7);
  dialog->OnClickHint(1);
  confirm->OnClickOk();
  EXPECT_TRUE(TextShown(1));
  EXPECT_TRUE(RowShown(2));
  EXPECT_TRUE(ButtonShown(2));
  EXPECT_EQ(HintOpen(), R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":2}]})");
}

TEST_F(HintDialogTest, AHintOpenedThroughAWatchedVideoIsOpenAfterARestart) {
  Start();  // the shipped ad configuration: the native SDK's sponsored panel
  stage->OnClickHintDialog();
  EXPECT_FALSE(bgm->mute());
  Tap(dialog->hintButtons[0].get());
  confirm->OnClickOk();
  EXPECT_TRUE(confirm->isAdstirStarted);
  EXPECT_TRUE(bgm->mute());  // the video plays over a silent stage
  ASSERT_TRUE(RunUntil([] { return SponsoredAdPanel::Current() != nullptr; }, 1));
  EXPECT_EQ(SponsoredAdPanel::Current()->kind(), SponsoredAdPanel::Kind::Video);
  Frames(60);
  EXPECT_FALSE(TextShown(0));  // not before the video was watched and closed
  ASSERT_TRUE(CloseSponsoredPanel());
  Frames(2);
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(bgm->mute());
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_FALSE(Shown(confirm->adwErrorDialog));
  // Compares the whole list in order, so a repeated, missing or early status fails too.
  EXPECT_EQ(TracedDetails("reward "), (std::vector<std::string>{"reward STARTED", "reward SUCCESS", "reward CLOSE"}));

  // The row must now be restored from what was saved, with no new video.
  Restart();
  stage->OnClickHintDialog();
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(ButtonShown(0));
}

TEST_F(HintDialogTest, TwoTapsOnOkStartOneRequest) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  kz::GameObject* ok = nullptr;
  // Finds the button by the handler written in its click calls and not by object name, so the tap
  // below also proves that the button is wired to OnClickOk.
  for (auto* b : confirm->gameObject()->GetComponentsInChildren<kz::Button>())
    for (auto& call : b->onClick.persistent)
      if (call.op == "OnClickOk") ok = b->gameObject();
  ASSERT_NE(ok, nullptr);
  Tap(ok);
  confirm->OnClickOk();  // a second tap right after: the panel is over the button by now
  Frames(3);
  // Calls the handler again after the panel has had frames to appear: the guard must hold for the
  // whole request, not just for the moment of the first tap.
  confirm->OnClickOk();
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 1);
  // Counted at the facade and at the native layer below it, as a doubled request could arise at
  // either level.
  EXPECT_EQ(CountTraced("cvad show video"), 1);
  ASSERT_TRUE(CloseSponsoredPanel());
  Frames(2);
  EXPECT_EQ(CountTraced("reward SUCCESS"), 1);
  EXPECT_TRUE(TextShown(0));
}

TEST_F(HintDialogTest, NoNetworkGivesTheNetworkErrorDialog) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  // Cut only after the confirmation is open, so OnClickOk has to notice it; the error is expected
  // at once, without a frame in between.
  kz::Application::SetInternetReachability(kz::NetworkReachability::NotReachable);
  confirm->OnClickOk();
  EXPECT_TRUE(Shown(confirm->networkErrorDialog));
  // Left true, this would keep the player from trying again once the network is back.
  EXPECT_FALSE(confirm->isClicked);
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 0);
  kz::Text* message = confirm->networkErrorDialog->GetComponentInChildren<kz::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, LocalizeManager::Instance()->GetLocalizedText("NETWORK_ERROR_TEXT"));
  confirm->OnClickNetworkErrorClose();
  EXPECT_FALSE(Shown(confirm->networkErrorDialog));
  EXPECT_FALSE(TextShown(0));
}

TEST_F(HintDialogTest, NoVideoReadyGivesTheNetworkErrorDialogToo) {
  kz::Settings::Set("AD_ADAPTER", "admob");  // the shipped identifiers; nothing loads before 3 s
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  EXPECT_TRUE(Shown(confirm->networkErrorDialog));
  // A missing video is noticed before the facade is asked to show one, so no request is left to
  // wait for.
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 0);
}

TEST_F(HintDialogTest, AVideoThatCannotBeShownGivesTheVideoErrorDialogAndTheSoundBack) {
  // Here the request does go out and fails afterwards. That is why the sound is muted first and
  // has to come back, and why the error is looked for some frames later, not at once.
  kz::Settings::Set("AD_SIM_FILL", "false");
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  EXPECT_TRUE(bgm->mute());
  Frames(3);
  EXPECT_TRUE(Shown(confirm->adwErrorDialog));
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_FALSE(bgm->mute());
  EXPECT_FALSE(confirm->isClicked);
  EXPECT_FALSE(TextShown(0));
  // Nothing may be saved for a video that was not watched.
  EXPECT_EQ(HintOpen(), "");
  EXPECT_TRUE(CloseButton()->interactable);
  kz::Text* message = confirm->adwErrorDialog->GetComponentInChildren<kz::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, LocalizeManager::Instance()->GetLocalizedText("COMMON_ADW_ERROR_TEXT"));
}

TEST_F(HintDialogTest, AVideoWhoseAdLayerCallFailsEndsLikeOneThatCannotBeShown) {
  Start();
  // Removed after Start, so the ad layer is set up as usual and only the later call into it fails.
  kz::JavaBridge::UnregisterClass(CVADSDK::MGR_CLASS_NAME);
  // Registers the class again when the test's scope ends, however it is left. The registration is
  // not part of the fixture, so later tests in the same process would otherwise miss it.
  struct Restore {
    ~Restore() { VelmoBridgeDesktop::Register(); }
  } restore;
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  Frames(3);
  EXPECT_TRUE(Shown(confirm->adwErrorDialog));
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_FALSE(bgm->mute());
  EXPECT_FALSE(confirm->isClicked);
  EXPECT_TRUE(CloseButton()->interactable);
  // The player can leave: the error closes and the hint can be asked for again.
  confirm->OnClickAdwErrorClose();
  EXPECT_FALSE(Shown(confirm->adwErrorDialog));
  dialog->OnClickHint(0);
  EXPECT_TRUE(Shown(dialog->hintConfirmDialog));
}

TEST_F(HintDialogTest, WithoutAStartedVideoTheCheckShowsTheVideoError) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  // Sets by hand the state after a click on OK where no video began: isClicked is true and
  // isAdstirStarted is left alone.
  confirm->isClicked = true;
  confirm->adstirMoiveStop();
  EXPECT_TRUE(Shown(confirm->adwErrorDialog));
  EXPECT_FALSE(confirm->isClicked);
  // Once a video has started the check stays quiet.
  confirm->OnClickAdwErrorClose();
  // Only this flag differs from the first half, so it alone decides: no error is shown, and
  // isClicked stays set because the video is still running.
  confirm->isAdstirStarted = true;
  confirm->isClicked = true;
  confirm->adstirMoiveStop();
  EXPECT_FALSE(Shown(confirm->adwErrorDialog));
  EXPECT_TRUE(confirm->isClicked);
}

TEST_F(HintDialogTest, ACancelledVideoIsAskedForAgainAtOnce) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  // Hands in the answer directly while the first request is open. The count goes from 1 to 2
  // within this call, and isClicked stays true so that OK cannot start a third.
  confirm->OnRewardStatus(AdStirMovieRewardManager::ResponseStatus::CANCEL);
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 2);
  EXPECT_TRUE(confirm->isClicked);
}

TEST_F(HintDialogTest, CancelClosesTheConfirmationAndFreesTheCloseButton) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  EXPECT_FALSE(CloseButton()->interactable);
  confirm->OnClickCancel();
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  // Cancel has to undo the lock set when the confirmation opened, or the dialog could no longer be
  // closed.
  EXPECT_TRUE(CloseButton()->interactable);
}

TEST_F(HintDialogTest, ThePluginObjectHidesWhileShownAndComesBackOnlyOverTheGameOver) {
  Start();
  // The starting point must be active, or the checks for hidden below would prove nothing.
  ASSERT_TRUE(PluginObject()->activeSelf());
  OpenDialog(0);
  EXPECT_FALSE(PluginObject()->activeSelf());
  // Imitates other code switching the object on while the dialog is open.
  PluginObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(PluginObject()->activeSelf());  // kept hidden every frame
  dialog->OnClickClose();
  EXPECT_FALSE(stage->hintDialog->activeSelf());
  EXPECT_FALSE(PluginObject()->activeSelf());  // over the running stage it stays hidden

  // The same opening and closing as before; the active game-over dialog is the only difference, so
  // it decides whether the object returns.
  stage->gameOverDialog->SetActive(true);
  OpenDialog(0);
  dialog->OnClickClose();
  EXPECT_TRUE(PluginObject()->activeSelf());
}

// The panel's top edge and a row's top and bottom, in the panel's own coordinates (y up).
float PanelTop(const HintDialogLayout& l) { return l.transform().size().y / 2; }
// Adds half the height to the position, so the pivot must be in the middle: y 100 with height 80
// gives a top of 140, and Bottom gives 60. Positions are relative to the parent, so they compare
// with PanelTop only for direct children of the panel.
float Top(const kz::GameObject* g) { return g->transform().localPosition.y + g->transform().size().y / 2; }
float Bottom(const kz::GameObject* g) { return g->transform().localPosition.y - g->transform().size().y / 2; }

TEST_F(HintDialogTest, ThePanelIsAsTallAsTheRowsItShowsAndGrowsWithTheNextHint) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  kz::SaveStore::Save(SaveKeyConsts::HintOpen, std::string(R"({"hintOpenStatusList":[{"stageId":7,"stageOpenIndex":1}]})"));
  Start();
  ASSERT_TRUE(dialog->layout);
  HintDialogLayout& layout = *dialog->layout;
  kz::GameObject* close = CloseButton()->gameObject();
  OpenDialog(7);  // rows 0 and 1
  EXPECT_EQ(layout.shownRows(), 2);
  EXPECT_EQ(layout.frame->sprite->path, "Sprite/UI/Stage/dialog_hint_2");
  const float twoRows = layout.transform().size().y;
  // Measured from the top edge because the button's own y changes as the panel grows around its
  // middle; this distance is what must stay the same.
  const float closeFromTop = PanelTop(layout) - close->transform().localPosition.y;
  // Rows stack under the header without overlapping, and the last one ends near the bottom.
  EXPECT_FLOAT_EQ(PanelTop(layout) - Top(dialog->hintParents[0].get()), layout.firstRowTop);
  EXPECT_LT(Top(dialog->hintParents[1].get()), Bottom(dialog->hintParents[0].get()));
  EXPECT_LT(-PanelTop(layout), Bottom(dialog->hintParents[1].get()));
  // The lower edge is -PanelTop. In a panel 400 high it lies at -200, so the last row has to end
  // between -200 and -140.
  EXPECT_GT(-PanelTop(layout) + 60, Bottom(dialog->hintParents[1].get()));

  dialog->OnClickHint(1);
  confirm->OnClickOk();  // the stub's video: the third row appears and the panel grows
  ASSERT_TRUE(RowShown(2));
  EXPECT_EQ(layout.shownRows(), 3);
  // Compared with the height for two rows: a third row has to add more than 150, not just swap the
  // background.
  EXPECT_GT(layout.transform().size().y, twoRows + 150);
  EXPECT_FLOAT_EQ(PanelTop(layout) - close->transform().localPosition.y, closeFromTop);
  EXPECT_LT(Top(dialog->hintParents[2].get()), Bottom(dialog->hintParents[1].get()));
  EXPECT_LT(-PanelTop(layout), Bottom(dialog->hintParents[2].get()));
}

TEST_F(HintDialogTest, StageOneGetsAPanelForOneRow) {
  Start();
  OpenDialog(0);
  ASSERT_TRUE(dialog->layout);
  EXPECT_EQ(dialog->layout->shownRows(), 1);
  EXPECT_EQ(dialog->layout->frame->sprite->path, "Sprite/UI/Stage/dialog_hint_1");
  EXPECT_LT(dialog->layout->transform().size().y, 420);
  EXPECT_FALSE(Shown(dialog->noHintRow));
}

TEST_F(HintDialogTest, ThePracticeRoomSaysThereAreNoHintsInEachLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Japanese", "ここは れんしゅうの へや"}, {"English", "This is the practice room."},
      {"SChinese", "这里是练习房间。"}, {"TChinese", "這裡是練習房間。"}};
  Start();
  for (const auto& [language, start] : cases) {
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, language);
    OpenDialog(98);  // the practice room, stage id 99
    ASSERT_TRUE(Shown(dialog->noHintRow)) << language;
    const std::string said = dialog->noHintRow->GetComponentInChildren<kz::Text>(true)->text;
    EXPECT_EQ(said.rfind(start, 0), 0u) << language << ": " << said;
    EXPECT_EQ(said, LocalizeManager::Instance()->GetLocalizedText(HintConsts::NoHintsText));
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(RowShown(r)) << language << " row " << r;
    // No hint row is shown, yet the message takes the place of one, so the panel has the height
    // for a single row.
    EXPECT_EQ(dialog->layout->shownRows(), 1);
  }
  OpenDialog(0);  // a stage with hints again: the message goes
  EXPECT_FALSE(Shown(dialog->noHintRow));
}

// The card over the hint's video is in the game's language, whatever the device speaks.
TEST_F(HintDialogTest, TheSponsoredCardSpeaksTheGamesLanguage) {
  Start();
  // With the device on Japanese, the first three cases fail if the card follows the device; only
  // the last one agrees with it.
  kz::Application::SetSystemLanguage("ja");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"TChinese", "ZhTW"}, {"English", "En"}, {"SChinese", "ZhCN"}, {"Japanese", "Ja"}};
  for (const auto& [language, folder] : cases) {
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, language);
    SponsoredAdPanel* card = SponsoredAdPanel::Open("test", SponsoredAdPanel::Kind::Video, 0.1, true, {});
    ASSERT_NE(card, nullptr) << language;
    EXPECT_EQ(card->sponsoredLabel->sprite->path, "Sprite/Localize/" + folder + "/label_sponsored");
    EXPECT_EQ(card->titleText->text, SponsoredAdPanel::Title(folder));
    EXPECT_EQ(card->subtitleText->text, SponsoredAdPanel::Subtitle(folder));
    Frames(12);  // counts down and closes itself
    // The next case needs a card of its own, so the loop stops if this one is still open.
    ASSERT_EQ(SponsoredAdPanel::Current(), nullptr) << language;
  }
  // The loop compares the card with Title and Subtitle themselves and would pass if they ignored
  // the folder; these two lines rule that out.
  EXPECT_NE(SponsoredAdPanel::Title("Ja"), SponsoredAdPanel::Title("En"));
  EXPECT_NE(SponsoredAdPanel::Subtitle("ZhCN"), SponsoredAdPanel::Subtitle("ZhTW"));
}

}  // namespace
