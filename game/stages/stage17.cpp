/*
 * Three clickable spots each start a timed routine: the floor uncovers an object, the window plays
 * one of three light scenes, and the door plays one of two endings. The window asks first whether
 * the mirror item is held and then whether the hat object is active; only mirror and hat together
 * let the stage go on. The door does not look at the item list: it takes its result from
 * dropController at the moment of the click.
 */
#include "game/stages/stage17.h"

#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage17PrefabController::OnClickLeftButton() { StartCoroutine(playFloorMove()); }

kz::Routine Stage17PrefabController::playFloorMove() {
  BlockerGuard blocker;
  if (floorAnimator) floorAnimator->Play("Move");
  // Half a second into the slide the chocolate appears; the blocker is held until then.
  co_await kz::Wait(0.5);
  if (floorChocorate) floorChocorate->SetActive(true);
}

// The flag is raised before the routine starts and is not lowered again here, so a second click is
// ignored even after the hat has stopped the light.
void Stage17PrefabController::OnClickWindow() {
  if (isWindowClicked) return;
  isWindowClicked = true;
  StartCoroutine(playLightAnimation());
}

// A missing scene controller counts as no mirror, which sends the light down the Stone path.
bool Stage17PrefabController::hasMirror() {
  // FindItem walks UserItems and skips the entries that are destroyed (used up) or on their way.
  return stageSceneController && stageSceneController->HasItem(kMirrorItemId);
}

// The mirror is looked up one second after the click, not at the click. Both losing paths reach
// the dialog after three waits of 1 s, about 3 s in all; the hat path ends after 2 s.
kz::Routine Stage17PrefabController::playLightAnimation() {
  BlockerGuard blocker;
  co_await kz::Wait(1);
  // The light's object is reached through its animator. If that is unset the light is skipped, but
  // Boku's figures still change and the outcome is the same.
  kz::GameObject* light = lightAnimator ? lightAnimator->gameObject() : nullptr;
  if (light) light->SetActive(true);
  if (hasMirror()) {
    if (bokuStanding) bokuStanding->SetActive(false);
    if (bokuMirror) bokuMirror->SetActive(true);
    // The hat matters only inside the mirror branch: without the mirror, Boku turns to stone
    // whether it is active or not.
    if (gentlemanSilkHat && gentlemanSilkHat->activeSelf()) {
      // The hat's brim takes the bounced light: nothing happens and the stage goes on.
      if (lightAnimator) lightAnimator->Play("NonBound");
      co_await kz::Wait(1);
      if (light) light->SetActive(false);
      // Leaving here skips the game over dialog, and the guard's end releases the blocker so the
      // player can carry on.
      co_return;
    }
    if (lightAnimator) lightAnimator->Play("ReBound");
    co_await kz::Wait(1);
    if (bokuMirror) bokuMirror->SetActive(false);
    if (bokuMirrorStone) bokuMirrorStone->SetActive(true);
    if (light) light->SetActive(false);
    co_await kz::Wait(1);
    ShowGameOverDialog();
    co_return;
  }
  // Boku keeps standing while the light plays for a second; only then is he swapped for the stone
  // figure.
  if (lightAnimator) lightAnimator->Play("Stone");
  co_await kz::Wait(1);
  if (bokuStanding) bokuStanding->SetActive(false);
  if (bokuStone) bokuStone->SetActive(true);
  if (light) light->SetActive(false);
  co_await kz::Wait(1);
  ShowGameOverDialog();
}

// The result is read once and passed by value, so nothing dropped after the click can alter the
// ending. A missing dropController counts as a failure.
void Stage17PrefabController::OnClickDoor() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(dropController && dropController->IsSuccessFlg));
}

kz::Routine Stage17PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  if (!isSuccess) {
    OnClickDoorBad();
    co_return;
  }
  if (kuzaroStone) {
    kuzaroStone->gameObject()->SetActive(true);
    kuzaroStone->Play("Move");
  }
  // Gives the stone Kuzaro's Move 2.5 s before Boku's leaving scene begins.
  co_await kz::Wait(2.5);
  co_await PlayBokuLeavesEnding();
}

// Sets the door pictures itself, so it also works when called on its own as a registered op.
// Coming after OnClickDoor, the two calls change nothing.
void Stage17PrefabController::OnClickDoorBad() {
  // The template's door calls OnClickDoor, which switches the blocker on first; this handler
  // leaves the blocker as it finds it.
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(BadEnd());
}

// Only parent is set; the other CatchEnding members keep their defaults. The struct lives in this
// coroutine's frame, so it outlasts the awaited ending.
kz::Routine Stage17PrefabController::BadEnd() {
  StagePrefabController::CatchEnding ending{.parent = kuzaroWrap.get()};
  co_await PlayCatchEnding(ending);
}

KZ_REGISTER(Stage17PrefabController, StagePrefabController, t) {
  using S = Stage17PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroStone", &S::kuzaroStone);
  t.Field("floorAnimator", &S::floorAnimator);
  t.Field("floorChocorate", &S::floorChocorate);
  t.Field("lightAnimator", &S::lightAnimator);
  t.Field("bokuStanding", &S::bokuStanding);
  t.Field("bokuStone", &S::bokuStone);
  t.Field("bokuMirror", &S::bokuMirror);
  t.Field("bokuMirrorStone", &S::bokuMirrorStone);
  t.Field("gentlemanSilkHat", &S::gentlemanSilkHat);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("isWindowClicked", &S::isWindowClicked);
  t.Op("OnClickLeftButton", &S::OnClickLeftButton);
  t.Op("OnClickWindow", &S::OnClickWindow);
  t.Op("OnClickDoor", &S::OnClickDoor);
  t.Op("OnClickDoorBad", &S::OnClickDoorBad);
}
