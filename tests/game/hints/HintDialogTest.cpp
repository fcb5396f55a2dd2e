// The stage scene's hint dialog and its confirmation: rows from "HintOpen", one request at a
// time, the error dialogs, and a hint opened through a watched video (the sponsored panel of
// our native ad layer, closed by finger) that is still open after a restart.
#include "game/hints/HintDialogController.h"

#include "game/data/LocalizeManager.h"
#include "platform/device/JavaBridge.h"
#include "services/ads/CVADSDK.h"
#include "services/ads/GameAdManager.h"
#include "services/ads/plugins/VelmoBridgeDesktop.h"
#include "HintsTestSupport.h"

using namespace hinttest;
using stagetest::Frames;
using stagetest::Tap;

namespace {

// Adds nothing to HintsTest; it gives these tests a suite name of their own.
class HintDialogTest : public HintsTest {};

TEST_F(HintDialogTest, StageOneShowsItsOneRealHintAndNoFurtherRowOnceOpen) {
  // Set before Start so that the scene comes up with the stub. Its video finishes inside
  // OnClickOk, which is why the results can be checked without running a frame.
  kz::Settings::Set("AD_ADAPTER", "stub");
  Start();
  stage->OnClickHintDialog();
  EXPECT_TRUE(RowShown(0));
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_FALSE(TextShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_FALSE(RowShown(2));
  // The row already holds its hint while the text is hidden behind the button, so the content can
  // be checked before the hint is opened.
  EXPECT_EQ(RowText(0), LocalizeManager::Instance()->GetLocalizedText("HINT_STAGE1_0"));
  // rfind with position 0 matches at the very start or not at all, which makes this a prefix
  // check.
  EXPECT_EQ(RowText(0).rfind("Pick up the adhesive", 0), 0u) << RowText(0);
  EXPECT_NE(RowText(0).find('\n'), std::string::npos);

  Tap(dialog->hintButtons[0].get());
  EXPECT_TRUE(Shown(dialog->hintConfirmDialog));
  // While the confirmation is up, the dialog beneath it must not be closed.
  EXPECT_FALSE(CloseButton()->interactable);
  confirm->OnClickOk();  // the stub "shows" the video at once
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(ButtonShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_TRUE(CloseButton()->interactable);
  EXPECT_FALSE(confirm->isClicked);
  // stageId is the zero-based stage index; stageOpenIndex is the number of hints open, here 1
  // after the first.
  EXPECT_EQ(HintOpen(), R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1}]})");
}

TEST_F(HintDialogTest, TheHintTextIsInTheChosenLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Japanese", "右の部屋で"}, {"SChinese", "先去右边的房间"}, {"TChinese", "先去右邊的房間"}};
  Start();
  for (const auto& [language, start] : cases) {
    // The language changes in the store while the scene keeps running, so each opening of the
    // dialog has to fetch its texts anew.
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, language);
    OpenDialog(0);
    EXPECT_EQ(RowText(0).rfind(start, 0), 0u) << language << ": " << RowText(0);
  }
}

TEST_F(HintDialogTest, StageEightWithOneOpenShowsTextButtonAndNoThirdRow) {
  // One hint of stage 8 (stageId 7) is open. Row 0 therefore shows its text, row 1 offers its
  // button, and row 2 stays hidden until the second hint is open.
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
  // Even the hidden row is filled with its text.
  EXPECT_EQ(RowText(2), LocalizeManager::Instance()->GetLocalizedText("HINT_STAGE8_2"));
}

TEST_F(HintDialogTest, OpeningTheSecondHintOfStageEightUpdatesItsEntryAndShowsTheThirdRow) {
  kz::Settings::Set("AD_ADAPTER", "stub");
  kz::SaveStore::Save(SaveKeyConsts::HintOpen,
                      std::string(R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":1}]})"));
  Start();
  OpenDialog(7);
  // Takes the zero-based hint index, so 1 asks for the second hint.
  dialog->OnClickHint(1);
  confirm->OnClickOk();
  EXPECT_TRUE(TextShown(1));
  EXPECT_TRUE(RowShown(2));
  EXPECT_TRUE(ButtonShown(2));
  // The count of stage 8 goes from 1 to 2 in its own entry: no second entry is added, and the one
  // for stage 1 keeps its place and value.
  EXPECT_EQ(HintOpen(), R"({"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":2}]})");
}

TEST_F(HintDialogTest, AHintOpenedThroughAWatchedVideoIsOpenAfterARestart) {
  Start();  // the shipped ad configuration: the native SDK's sponsored panel
  stage->OnClickHintDialog();
  // The starting state for the sound, so that the mute below can be put down to the video.
  EXPECT_FALSE(bgm->mute());
  Tap(dialog->hintButtons[0].get());
  confirm->OnClickOk();
  EXPECT_TRUE(confirm->isAdstirStarted);
  EXPECT_TRUE(bgm->mute());  // the video plays over a silent stage
  // Unlike the stub, the native layer brings up its panel some frames later, so the test waits for
  // it.
  ASSERT_TRUE(RunUntil([] { return SponsoredAdPanel::Current() != nullptr; }, 1));
  EXPECT_EQ(SponsoredAdPanel::Current()->kind(), SponsoredAdPanel::Kind::Video);
  Frames(60);
  EXPECT_FALSE(TextShown(0));  // not before the video was watched and closed
  ASSERT_TRUE(CloseSponsoredPanel());
  // Leaves a few frames for the closing of the panel to reach the dialog as a reward.
  Frames(2);
  EXPECT_TRUE(TextShown(0));
  EXPECT_FALSE(bgm->mute());
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_FALSE(Shown(confirm->adwErrorDialog));
  // The whole list is compared: each status must arrive once and in this order.
  EXPECT_EQ(TracedDetails("reward "), (std::vector<std::string>{"reward STARTED", "reward SUCCESS", "reward CLOSE"}));

  // The restarted game can know of the hint only through the save.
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
  // Finds the OK button by the method its click calls rather than by its object's name, so the
  // test doesn't depend on how the scene names it.
  for (auto* b : confirm->gameObject()->GetComponentsInChildren<kz::Button>())
    for (auto& call : b->onClick.persistent)
      if (call.op == "OnClickOk") ok = b->gameObject();
  ASSERT_NE(ok, nullptr);
  // The first press goes through the UI. The later ones call the handler directly, so they arrive
  // even with the panel covering the button and the handler itself has to turn them away.
  Tap(ok);
  confirm->OnClickOk();  // a second tap right after: the panel is over the button by now
  Frames(3);
  confirm->OnClickOk();
  // Counted at the facade and again in the native layer, so a request doubled at either level
  // would show.
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 1);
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
  // The network goes away after the confirmation is open, so the check has to be made when OK is
  // pressed.
  kz::Application::SetInternetReachability(kz::NetworkReachability::NotReachable);
  confirm->OnClickOk();
  EXPECT_TRUE(Shown(confirm->networkErrorDialog));
  // The click lock must be released, or OK would stay dead after the error is closed.
  EXPECT_FALSE(confirm->isClicked);
  // The request is turned down before it reaches the ad facade.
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
  // Pressed with no time let pass after Start, so no video can be ready yet.
  confirm->OnClickOk();
  EXPECT_TRUE(Shown(confirm->networkErrorDialog));
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 0);
}

TEST_F(HintDialogTest, AVideoThatCannotBeShownGivesTheVideoErrorDialogAndTheSoundBack) {
  kz::Settings::Set("AD_SIM_FILL", "false");
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  // The sound goes off when the request is made, before its outcome is known. The failure arrives
  // within the next frames and has to undo it.
  EXPECT_TRUE(bgm->mute());
  Frames(3);
  EXPECT_TRUE(Shown(confirm->adwErrorDialog));
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_FALSE(bgm->mute());
  EXPECT_FALSE(confirm->isClicked);
  EXPECT_FALSE(TextShown(0));
  // A failed video writes nothing: the key stays unset and not even an empty list is saved.
  EXPECT_EQ(HintOpen(), "");
  EXPECT_TRUE(CloseButton()->interactable);
  kz::Text* message = confirm->adwErrorDialog->GetComponentInChildren<kz::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, LocalizeManager::Instance()->GetLocalizedText("COMMON_ADW_ERROR_TEXT"));
}

TEST_F(HintDialogTest, AVideoWhoseAdLayerCallFailsEndsLikeOneThatCannotBeShown) {
  Start();
  // With the bridge class gone, the call into the ad layer itself fails, and no status callback
  // can be counted on to end the request.
  kz::JavaBridge::UnregisterClass(CVADSDK::MGR_CLASS_NAME);
  // Registers the class again when the test is left, even by a failed assertion or an exception;
  // later tests in this process would otherwise run without it.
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
  // The lock, the sound and the close button must be restored on this path too, or the dialog
  // could no longer be used or left.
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
  // Sets up by hand a request that was accepted but whose video never started: isClicked is true
  // and isAdstirStarted still false.
  confirm->isClicked = true;
  confirm->adstirMoiveStop();
  EXPECT_TRUE(Shown(confirm->adwErrorDialog));
  EXPECT_FALSE(confirm->isClicked);
  // Once a video has started the check stays quiet.
  confirm->OnClickAdwErrorClose();
  confirm->isAdstirStarted = true;
  confirm->isClicked = true;
  // isClicked must survive this call, since the running video still owns the request and clearing
  // it would let a second one start.
  confirm->adstirMoiveStop();
  EXPECT_FALSE(Shown(confirm->adwErrorDialog));
  EXPECT_TRUE(confirm->isClicked);
}

TEST_F(HintDialogTest, ACancelledVideoIsAskedForAgainAtOnce) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  confirm->OnClickOk();
  // The status is handed in directly in place of one from the ad layer. The count of 2 is the
  // request made by OK plus the repeat after the cancel.
  confirm->OnRewardStatus(AdStirMovieRewardManager::ResponseStatus::CANCEL);
  EXPECT_EQ(CountTraced("GameAdManager ShowVideo"), 2);
  // The repeat is still one pending request, so further presses of OK remain locked out.
  EXPECT_TRUE(confirm->isClicked);
}

TEST_F(HintDialogTest, CancelClosesTheConfirmationAndFreesTheCloseButton) {
  Start();
  OpenDialog(0);
  dialog->OnClickHint(0);
  EXPECT_FALSE(CloseButton()->interactable);
  confirm->OnClickCancel();
  EXPECT_FALSE(Shown(dialog->hintConfirmDialog));
  EXPECT_TRUE(CloseButton()->interactable);
}

TEST_F(HintDialogTest, ThePluginObjectHidesWhileShownAndComesBackOnlyOverTheGameOver) {
  Start();
  // Visible before the dialog opens; otherwise the hiding below would prove nothing.
  ASSERT_TRUE(PluginObject()->activeSelf());
  OpenDialog(0);
  EXPECT_FALSE(PluginObject()->activeSelf());
  // Switched on from outside while the dialog is up, to show that hiding is renewed and not done
  // once on opening.
  PluginObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(PluginObject()->activeSelf());  // kept hidden every frame
  dialog->OnClickClose();
  EXPECT_FALSE(stage->hintDialog->activeSelf());
  EXPECT_FALSE(PluginObject()->activeSelf());  // over the running stage it stays hidden

  // Whether the object returns is decided by the game-over dialog being active. The same open and
  // close as above now ends with it visible.
  stage->gameOverDialog->SetActive(true);
  OpenDialog(0);
  dialog->OnClickClose();
  EXPECT_TRUE(PluginObject()->activeSelf());
}

}  // namespace
