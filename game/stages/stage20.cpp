/*
 * Turns items dropped on the stage into opened locks by swapping closed pictures for open ones,
 * with short waits where something moves. The drop controller maps an item id to the onion, to a
 * numbered lock or to the front door; GetKey records the last key taken, and OpenKey compares the
 * lock number with that record before it acts. Routines that must not be interrupted hold a
 * BlockerGuard until they end. The heart key's routine finishes by loading the ending scene and
 * unloading the stage.
 */
#include "game/stages/stage20.h"

#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/sound/AudioManager.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/WindowController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
void Sound(AudioStageEnums category, int index) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(category, index);
}
void Show(const kz::Ptr<kz::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

// Key n is item n + 79, so key 1 brings up the dialog of item 80. The count is overwritten, not
// raised, so the last call decides what OpenKey accepts.
void Stage20PrefabController::GetKey(int keyNum) {
  openKeyCount = keyNum;
  if (stageSceneController) stageSceneController->ItemGetDialog(keyNum + 79);
}

kz::Routine Stage20PrefabController::OpenKey(int keyNum) {
  // Item 80 arrives as keyNum 2. With key 1 taken last, 1 < 1 is false and the cupboard opens; had
  // key 2 been taken since, 1 < 2 would show the key lock instead.
  if (keyNum - 1 < openKeyCount) {
    if (stageSceneController) stageSceneController->ShowKeyLock();
    co_return;
  }
  const int open = int(AudioCommonEnums::RefrigeratorOpen);
  switch (keyNum) {
    case 2:
      Sound(AudioStageEnums::Common, open);
      Show(kitchenCloseImage, false);
      Show(kitchenOpenImage, true);
      break;
    case 3:
      Sound(AudioStageEnums::Common, open);
      Show(refrigeratorCloseImage, false);
      Show(refrigeratorOpenImage, true);
      break;
    case 4:
      Sound(AudioStageEnums::Common, open);
      Show(chestTopDoorClose, false);
      Show(chestTopDoorOpen, true);
      break;
    case 5:
      StartCoroutine(moveRobot());
      break;
    case 6:
      Sound(AudioStageEnums::Common, int(AudioCommonEnums::WinodwShelfClose));
      StartCoroutine(OnDropKey6());
      break;
    case 7:
      Sound(AudioStageEnums::Common, open);
      StartCoroutine(OnDropKey7());
      break;
    default:
      break;
  }
}

// The guard lives in the routine's frame, so it lasts across the wait and is released when the
// routine finishes. The wait lets "Move" play before the open hatch replaces the robot, which
// would hide the animation.
kz::Routine Stage20PrefabController::moveRobot() {
  BlockerGuard blocker;
  if (robot)
    if (auto* animator = robot->GetComponent<kz::Animator>()) animator->Play("Move");
  co_await kz::Wait(1.2);
  Show(robotOpen, true);
  Show(robot, false);
}

// Runs the same routine as key 5, but only while fewer than four items are held; with four or more
// the full dialog appears and the robot stays.
void Stage20PrefabController::OnClickRobot() {
  if (stageSceneController && stageSceneController->ItemCount() < 4) StartCoroutine(moveRobot());
  else if (stageSceneController) stageSceneController->ShowItemFullDialog();
}

kz::Routine Stage20PrefabController::OnDropKey6() {
  BlockerGuard blocker;
  if (windowRightOpenImage2)
    if (auto* window = windowRightOpenImage2->GetComponent<WindowController>()) window->OnClickWindow();
  co_await kz::Wait(0.5);
  Show(windowRightOpenImage, false);
  Show(windowRightOpenImage2, true);
  if (catKeyImage)
    if (auto* animator = catKeyImage->GetComponent<kz::Animator>()) animator->Play("Move");
  co_await kz::Wait(1);
}

kz::Routine Stage20PrefabController::OnDropKey7() {
  Show(safeboxOpen, true);
  Show(safeboxClose, false);
  co_return;
}

kz::Routine Stage20PrefabController::OnDropKeyHeart() {
  BlockerGuard blocker;
  Sound(AudioStageEnums::Common, int(AudioCommonEnums::DoorOpen));
  // Only the image is switched off; the object stays active, so whatever else it carries goes on
  // working.
  if (doorClose)
    if (auto* image = doorClose->GetComponent<kz::Image>()) image->SetEnabled(false);
  Show(doorOpen, true);
  co_await kz::Wait(0.5);
  // The blocker stays on while the scenes change; the guard goes with the stage scene's routines,
  // so the ending scene's end button takes taps.
  LoadSceneHelper::Load("Ending");
  LoadSceneHelper::UnLoad("Stage");
}

void Stage20PrefabController::ShowOnion() {
  Sound(AudioStageEnums::Stage20, int(AudioStage20Enums::Knife));
  Show(onion, false);
  Show(onionCut, true);
}

void Stage20PrefabController::OnClickDoor() { ShowKeyLock(); }

void Stage20PrefabController::ShowKeyLock() {
  if (stageSceneController) stageSceneController->ShowKeyLock();
}

kz::Routine Stage20PrefabController::BadEnd() {
  CatchEnding ending;
  ending.parent = kuzaroWrap.get();
  ending.switchBlockerOn = true;
  co_await PlayCatchEnding(ending);
}

// Ids 80 to 85 become lock numbers 2 to 7, and other ids outside 79 to 86 do nothing. OpenKey is
// started on this object, while the routines it starts in turn are started on the stage.
void Stage20ItemDropController::Dispatch(int itemId) {
  if (!stage20PrefabController) return;
  Stage20PrefabController* stage = stage20PrefabController.get();
  if (itemId == Stage20PrefabController::kKnifeItemId) stage->ShowOnion();
  else if (itemId >= Stage20PrefabController::kFirstKeyItemId && itemId < Stage20PrefabController::kHeartKeyItemId)
    StartCoroutine(stage->OpenKey(itemId - Stage20PrefabController::kFirstKeyItemId + 2));
  else if (itemId == Stage20PrefabController::kHeartKeyItemId) StartCoroutine(stage->OnDropKeyHeart());
}

KZ_REGISTER(Stage20PrefabController, StagePrefabController, t) {
  using S = Stage20PrefabController;
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("onion", &S::onion);
  t.Field("onionCut", &S::onionCut);
  t.Field("windowRightOpenImage", &S::windowRightOpenImage);
  t.Field("windowRightOpenImage2", &S::windowRightOpenImage2);
  t.Field("catKeyImage", &S::catKeyImage);
  t.Field("safeboxClose", &S::safeboxClose);
  t.Field("safeboxOpen", &S::safeboxOpen);
  t.Field("robot", &S::robot);
  t.Field("robotOpen", &S::robotOpen);
  t.Field("kitchenCloseImage", &S::kitchenCloseImage);
  t.Field("kitchenOpenImage", &S::kitchenOpenImage);
  t.Field("refrigeratorCloseImage", &S::refrigeratorCloseImage);
  t.Field("refrigeratorOpenImage", &S::refrigeratorOpenImage);
  t.Field("chestTopDoorOpen", &S::chestTopDoorOpen);
  t.Field("chestTopDoorClose", &S::chestTopDoorClose);
  t.Field("openKeyCount", &S::openKeyCount);
  t.Op("GetKey", &S::GetKey);
  t.Op("ShowOnion", &S::ShowOnion);
  t.Op("OnClickRobot", &S::OnClickRobot);
  t.Op("OnClickDoor", &S::OnClickDoor);
  t.Op("ShowKeyLock", &S::ShowKeyLock);
}

KZ_REGISTER(Stage20ItemDropController, StageItemDropController, t) {
  t.Field("stage20PrefabController", &Stage20ItemDropController::stage20PrefabController);
}
