/*
 * Runs stage 14's door, shelf, mask and brother sequences, and two small components that block the
 * input when they are enabled. The door checks that the stump is showing and goes through
 * StageFinish to the clear or to the catch. Shelf, masks and brother lead to the game over after
 * their clips; shelf and masks share ShowStageGameOver for the last part. Steps are timed with
 * fixed waits, so a longer clip needs a longer wait beside it.
 */
#include "game/stages/stage14.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// An empty object and one without an animator are treated alike: a warning is logged and the
// caller's timing goes on.
void PlayOn(kz::GameObject* g, const char* state) {
  kz::Animator* animator = g ? g->GetComponent<kz::Animator>() : nullptr;
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string("Stage14PrefabController: no animator for \"") + state + "\"");
}
}  // namespace

void Stage14PrefabController::OnClickDoor() {
  Blocker(true);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  StartCoroutine(StageFinish(trapStumpImage && trapStumpImage->activeInHierarchy()));
}

kz::Routine Stage14PrefabController::StageFinish(bool isSuccess) {
  // Turned off before any guard is made, so the blocker stays on for the catch that OnClickDoorBad
  // starts; its repeat of the door swap changes nothing.
  if (!isSuccess) {
    OnClickDoorBad();
    co_return;
  }
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  if (kuzaroPrefabController) {
    // This Kuzaro is placed in the stage rather than created, so he has to be made active before
    // his clip.
    kuzaroPrefabController->gameObject()->SetActive(true);
    co_await kuzaroPrefabController->PlayStaring();
  }
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  if (bokuController) co_await bokuController->PlaySuccess();
  ShowGameClearDialog();
  blocker.Release();
}

void Stage14PrefabController::OnClickDoorBad() {
  Blocker(true);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  StartCoroutine(BadEnd());
}

kz::Routine Stage14PrefabController::BadEnd() {
  // Only the parent is set here; the other members keep CatchEnding's defaults.
  const CatchEnding ending{.parent = kuzaroWrap.get()};
  co_await PlayCatchEnding(ending);
}

void Stage14PrefabController::openShelfDoor() {
  // The whole shelf opens although only its top was tapped, and the music box standing on it is
  // put away.
  SetShown(musicBox, false);
  SetShown(shelfTopOpen, true);
  SetShown(shelfTopClose, false);
  SetShown(shelfMiddleOpen, true);
  SetShown(shelfMiddleClose, false);
  SetShown(shelfBottomOpen, true);
  SetShown(shelfBottomClose, false);
}

void Stage14PrefabController::OnClickShelfTop() { StartCoroutine(moveShelfTopAnimation()); }

kz::Routine Stage14PrefabController::moveShelfTopAnimation() {
  // The waits add up to 4.5 seconds (0.5 + 0.5 + 2 + 1.5), and ShowStageGameOver adds one more
  // before the dialog.
  BlockerGuard blocker;
  co_await kz::Wait(0.5);
  openShelfDoor();
  co_await kz::Wait(0.5);
  PlayOn(kuzaroShelfTop.get(), "Move");
  co_await kz::Wait(2);
  SetShown(kuzaroShelfTop, false);
  // The second half of the move belongs to another object, which must be active before Move2 is
  // played on it.
  SetShown(kuzaroShelfTop2, true);
  PlayOn(kuzaroShelfTop2.get(), "Move2");
  co_await kz::Wait(1.5);
  StartCoroutine(ShowStageGameOver(nullptr));
}

void Stage14PrefabController::GetMaskToBadend(kz::GameObject* maskStandingObject) {
  Blocker(true);
  if (maskStandingObject) maskStandingObject->SetActive(true);
  // An empty mask is allowed: the coroutine then skips the mask's clip and ends as the shelf does.
  StartCoroutine(ShowStageGameOver(kz::Ptr<kz::GameObject>(maskStandingObject)));
}

kz::Routine Stage14PrefabController::ShowStageGameOver(kz::Ptr<kz::GameObject> maskStandingObject) {
  if (maskStandingObject) {
    BlockerGuard held(BlockerGuard::kAlreadyOn);  // the mask's tap switched it on
    const std::string& name = maskStandingObject->name();
    // The clip is chosen by the object's name, so renaming a mask man in the scene would lose his
    // clip. Any other name still waits 1.5 seconds, then ends.
    if (name == "BlackMaskManImage") PlayOn(maskStandingObject.get(), "MaskmanBlack");
    else if (name == "YellowMaskManImage") PlayOn(maskStandingObject.get(), "MaskmanYello");
    co_await kz::Wait(1.5);
    held.HandOver();  // the guard below takes over without a gap
  }
  BlockerGuard blocker;
  co_await kz::Wait(1);
  ShowGameOverDialog();
}

void Stage14PrefabController::OnClickBrotherAngry() { StartCoroutine(PlayAngry()); }

kz::Routine Stage14PrefabController::PlayAngry() {
  BlockerGuard blocker;
  PlayOn(brother.get(), "Angry");
  co_await kz::Wait(1.5);
  ShowGameOverDialog();
}

void Stage14PrefabController::CallbackCombineItems() {
  if (stageSceneController) stageSceneController->ItemGetDialog(kStumpItemId);
}

void Stage14MusicBoxController::OnEnable() { BlockerGuard::Switch(true); }
void Stage14MusicBoxController::MusicStart() { BlockerGuard::Switch(true); }
// The only place in this class that gives the input back: a tune that never reaches this event
// would leave the stage blocked.
void Stage14MusicBoxController::MusicEnd() { BlockerGuard::Switch(false); }

void Stage14TrapImageController::OnEnable() { BlockerGuard::Switch(true); }

KZ_REGISTER(Stage14PrefabController, StagePrefabController, t) {
  using S = Stage14PrefabController;
  t.Field("trapStumpImage", &S::trapStumpImage);
  t.Field("kuzaroPrefabController", &S::kuzaroPrefabController);
  t.Field("kuzaroShelfTop", &S::kuzaroShelfTop);
  t.Field("kuzaroShelfTop2", &S::kuzaroShelfTop2);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("brother", &S::brother);
  t.Field("shelfTopOpen", &S::shelfTopOpen);
  t.Field("shelfTopClose", &S::shelfTopClose);
  t.Field("shelfMiddleOpen", &S::shelfMiddleOpen);
  t.Field("shelfMiddleClose", &S::shelfMiddleClose);
  t.Field("shelfBottomOpen", &S::shelfBottomOpen);
  t.Field("shelfBottomClose", &S::shelfBottomClose);
  t.Field("musicBox", &S::musicBox);
  t.Op("OnClickDoor", &S::OnClickDoor);
  t.Op("OnClickDoorBad", &S::OnClickDoorBad);
  t.Op("OnClickShelfTop", &S::OnClickShelfTop);
  t.Op("GetMaskToBadend", &S::GetMaskToBadend);
  t.Op("OnClickBrotherAngry", &S::OnClickBrotherAngry);
}

KZ_REGISTER(Stage14MusicBoxController, kz::Component, t) {
  t.Op("MusicStart", &Stage14MusicBoxController::MusicStart);
  t.Op("MusicEnd", &Stage14MusicBoxController::MusicEnd);
}

// Nothing to list: the component acts through OnEnable alone.
KZ_REGISTER(Stage14TrapImageController, kz::Component, t) {}
