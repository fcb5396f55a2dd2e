#pragma once
// The hint's confirmation dialog: OK asks for a rewarded video (one request at a time) and opens
// the hint when it was watched; no network, or no video ready, shows the network-error dialog;
// a video that fails, or that has not started 3 s after OK, shows the video-error dialog.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"
#include "services/ads/AdStirMovieRewardManager.h"

namespace kz {
class Button;
}
class HintDialogController;
class StageSceneController;

class HintConfirmDialogController : public BaseSceneBehaviour {
 public:
  static constexpr double kStartCheckSeconds = 3;

  kz::Ptr<HintDialogController> hintDialogController;
  kz::Ptr<kz::GameObject> adStirMovieRewardManager;  // carries AdStirMovieRewardManager
  kz::Ptr<StageSceneController> stageSceneController;  // its object carries the background sound
  kz::Ptr<kz::GameObject> networkErrorDialog;
  kz::Ptr<kz::GameObject> adwErrorDialog;
  kz::Ptr<kz::Button> hintCloseButton;

  bool isClicked = false;
  bool isAdstirStarted = false;

  void Init() override {}
  void OnClickOk();
  // The 3-second check after OK: no video started means the video failed.
  void adstirMoiveStop();
  void OnRewardStatus(AdStirMovieRewardManager::ResponseStatus status);

  // The dialogs' own close buttons.
  void OnClickCancel();
  void OnClickNetworkErrorClose();
  void OnClickAdwErrorClose();

  void OnDisable() override;

 private:
  void CloseAfterVideo();
  void MuteBackground(bool mute);
  kz::Routine StartCheck();
  kz::RoutineHandle startCheck_;
};
