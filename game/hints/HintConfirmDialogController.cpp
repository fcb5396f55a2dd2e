/*
 * Carries one rewarded-video request from the OK click to the opened hint. OnClickOk passes
 * OnRewardStatus to the ad component as its callback and starts a timer; the reported statuses
 * then drive the sound, the error dialogs and the closing of this dialog. While isClicked is set,
 * further OK clicks and the cancel button do nothing, so each path that ends a request has to
 * clear it. isAdstirStarted tells the timer that a video has begun.
 */
#include "game/hints/HintConfirmDialogController.h"

#include "game/hints/HintDialogController.h"
#include "game/sound/AudioManager.h"
#include "game/stage/StageSceneController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"
#include "services/ads/GameAdManager.h"

KZ_REGISTER(HintConfirmDialogController, BaseSceneBehaviour, t) {
  using H = HintConfirmDialogController;
  t.Field("hintDialogController", &H::hintDialogController);
  t.Field("adStirMovieRewardManager", &H::adStirMovieRewardManager);
  t.Field("stageSceneController", &H::stageSceneController);
  t.Field("networkErrorDialog", &H::networkErrorDialog);
  t.Field("adwErrorDialog", &H::adwErrorDialog);
  t.Field("hintCloseButton", &H::hintCloseButton);
  t.Op("OnClickOk", &H::OnClickOk);
  t.Op("adstirMoiveStop", &H::adstirMoiveStop);
  t.Op("OnClickCancel", &H::OnClickCancel);
  t.Op("OnClickNetworkErrorClose", &H::OnClickNetworkErrorClose);
  t.Op("OnClickAdwErrorClose", &H::OnClickAdwErrorClose);
}

using Status = AdStirMovieRewardManager::ResponseStatus;

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

void HintConfirmDialogController::OnClickOk() {
  if (isClicked) return;
  isClicked = true;
  const bool online = kz::Application::internetReachability() != kz::NetworkReachability::NotReachable;
  if (online && GameAdManager::Instance()->getRewardOK()) {
    AdStirMovieRewardManager* reward =
        adStirMovieRewardManager ? adStirMovieRewardManager->GetComponent<AdStirMovieRewardManager>() : nullptr;
    if (!reward) {
      kz::Debug::LogError("HintConfirmDialogController: no AdStirMovieRewardManager to show the video");
      // No callback will follow on this path, so the flag is released here; otherwise OK and
      // cancel would stay dead.
      isClicked = false;
      return;
    }
    reward->Show(kz::Bind(this, &HintConfirmDialogController::OnRewardStatus));
    // A video that ends at once has already closed this dialog; nothing is left to check then.
    if (gameObject()->activeInHierarchy()) {
      // A retry after CANCEL can come while an earlier check is still waiting; stopping that one
      // gives the new request its full three seconds.
      if (startCheck_) StopCoroutine(startCheck_);
      startCheck_ = StartCoroutine(StartCheck());
    }
    return;
  }
  SetShown(networkErrorDialog, true);
  isClicked = false;
}

kz::Routine HintConfirmDialogController::StartCheck() {
  co_await kz::Wait(kStartCheckSeconds);
  // The wait is over, so the handle is dropped before the check; OnDisable then has no finished
  // routine to stop.
  startCheck_ = {};
  adstirMoiveStop();
}

void HintConfirmDialogController::adstirMoiveStop() {
  if (isAdstirStarted) return;
  SetShown(adwErrorDialog, true);
  // Lets the player try again or cancel, although the ad component may still report a status
  // later.
  isClicked = false;
}

// Silences the audio source on the stage controller's own object, which is handled apart from
// AudioManager; without a controller or a source nothing happens.
void HintConfirmDialogController::MuteBackground(bool mute) {
  if (!stageSceneController) return;
  if (auto* source = stageSceneController->GetComponent<kz::AudioSource>()) source->SetMute(mute);
}

void HintConfirmDialogController::CloseAfterVideo() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play();
  MuteBackground(false);
  // Hiding the object leads to OnDisable, which ends the timer as well.
  gameObject()->SetActive(false);
  isClicked = false;
}

void HintConfirmDialogController::OnRewardStatus(Status status) {
  switch (status) {
    case Status::STARTED:
      if (AudioManager* audio = AudioManager::Instance()) audio->Stop();
      MuteBackground(true);
      isAdstirStarted = true;
      break;
    case Status::SUCCESS:
      // A video that began after the three-second check has the error dialog in front of it;
      // watching it to the end takes that dialog down. This dialog itself stays up until CLOSE.
      SetShown(adwErrorDialog, false);
      if (hintDialogController) hintDialogController->OpenHint();
      break;
    case Status::CLOSE:
      CloseAfterVideo();
      break;
    case Status::FAILED:
      SetShown(adwErrorDialog, true);
      CloseAfterVideo();
      break;
    case Status::CANCEL:
      if (adStirMovieRewardManager)
        if (auto* reward = adStirMovieRewardManager->GetComponent<AdStirMovieRewardManager>()) reward->Load();
      // Has to come before the repeated OnClickOk, which would return at once with the flag still
      // set.
      isClicked = false;
      OnClickOk();
      break;
    case Status::LOADED:
      break;
  }
}

void HintConfirmDialogController::OnClickCancel() {
  if (isClicked) return;  // a request is under way; its end closes the dialog
  gameObject()->SetActive(false);
}

void HintConfirmDialogController::OnClickNetworkErrorClose() { SetShown(networkErrorDialog, false); }
void HintConfirmDialogController::OnClickAdwErrorClose() { SetShown(adwErrorDialog, false); }

// Whichever way the dialog is hidden, the hint dialog gets its close button back and no late check
// can raise the error dialog.
void HintConfirmDialogController::OnDisable() {
  if (hintCloseButton) hintCloseButton->interactable = true;
  if (startCheck_) StopCoroutine(startCheck_);
  startCheck_ = {};
}
