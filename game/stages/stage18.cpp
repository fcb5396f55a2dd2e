/*
 * The door and four item drops each start a scene, and the four drop scenes all drive the same
 * catEating animator. Dispatch picks the scene by item id. Putting the cat to the food box is the
 * one drop that lets play go on, and its result depends on whether the food object is active. No
 * success flag is kept: the light drop is itself the win, while the door goes straight to the
 * catch.
 */
#include "game/stages/stage18.h"

#include "game/scenes/TweenHelper.h"
#include "game/sound/AudioManager.h"
#include "game/stage/BlockerGuard.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

// BadEnd takes no guard of its own, so the blocker switched on here carries over into
// PlayCatchEnding.
void Stage18PrefabController::OnClickDoor() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(BadEnd());
}

kz::Routine Stage18PrefabController::BadEnd() {
  StagePrefabController::CatchEnding ending{.parent = kuzaroWrap.get()};
  co_await PlayCatchEnding(ending);
}

// Does not activate catEating, so the cat must already be showing for its change to be seen. The
// waits of 2, 1 and 2 s put the dialog about 5 s after the drop.
kz::Routine Stage18PrefabController::OnDropMagicStickToCat() {
  BlockerGuard blocker;
  if (catEating) catEating->Play("KuzaroCat");
  co_await kz::Wait(2);
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioStageEnums::Common, AudioCommonEnums::DoorOpen);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  co_await kz::Wait(1);
  if (kuzaroNekoBoku) {
    kuzaroNekoBoku->gameObject()->SetActive(true);
    kuzaroNekoBoku->Play("KuzaroCatTakeAway");
  }
  co_await kz::Wait(2);
  ShowGameOverDialog();
}

kz::Routine Stage18PrefabController::OnDropCatToCatFoodBox() {
  BlockerGuard blocker;
  // Read before the first wait, so the branch is settled at the drop. An unset food object counts
  // as an empty box.
  const bool isFood = catFoodBoxInCatFood && catFoodBoxInCatFood->activeSelf();
  // Both branches play on this cat, and the empty-box branch hides it at its end, so each drop has
  // to show it again.
  if (catEating) catEating->gameObject()->SetActive(true);
  if (isFood) {
    if (catEating) catEating->Play("CenterMove02");
    co_await kz::Wait(0.5);
    if (catEating) catEating->Play("Eat");
    // Shown only once Eat has started. The cat stays active after this return, ready for the scene
    // of a later drop.
    if (catDropZoom) catDropZoom->SetActive(true);
    co_return;
  }
  if (catEating) catEating->Play("CenterMove03");
  co_await kz::Wait(0.5);
  // With no food, the cat on the sill and its click zone come back, so the player can try again.
  if (windowCat) windowCat->SetActive(true);
  if (windowCatClickZone) windowCatClickZone->SetActive(true);
  if (catEating) {
    // A hidden object keeps its rotation, so without this reset the next drop would show the cat
    // still tilted.
    catEating->gameObject()->transform().localEulerAngles = {0, 0, 0};  // the leap tilted it
    catEating->gameObject()->SetActive(false);
  }
}

// Does not check that the cat is eating: running this routine is enough to win, so the rule rests
// on when and where the light can be dropped. The door opens after 1.5 s, and Boku's leaving scene
// follows 2.5 s later.
kz::Routine Stage18PrefabController::OnDropLightToZoomCat() {
  BlockerGuard blocker;
  if (catEating) catEating->Play("CatZoom");
  co_await kz::Wait(1.5);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  if (kuzaroSurprize) {
    kuzaroSurprize->gameObject()->SetActive(true);
    kuzaroSurprize->Play("Move");
  }
  co_await kz::Wait(2.5);
  co_await PlayBokuLeavesEnding();
}

kz::Routine Stage18PrefabController::OnDropBatToCat() {
  BlockerGuard blocker;
  if (bokuBat) {
    bokuBat->SetActive(true);
    const kz::Vector3 p = bokuBat->transform().localPosition;
    // The target is relative to where the bat stands now: from a local x of 300 it would go to
    // -236, with y and z unchanged.
    TweenHelper::MoveTo(bokuBat.get(), {p.x - 536, p.y, p.z}, 1, "", nullptr, true, 0);
  }
  co_await kz::Wait(1.5);
  if (catEating) catEating->Play("Angry");
  co_await kz::Wait(1);
  // The bat figure makes way for the sitting one a second before the dialog, so the player sees
  // the result first.
  if (bokuBat) bokuBat->SetActive(false);
  if (bokuSitdown) bokuSitdown->SetActive(true);
  co_await kz::Wait(1);
  ShowGameOverDialog();
}

void Stage18ItemDropController::Dispatch(int itemId) {
  // The routines belong to this zone: they die with it.
  if (!stage18PrefabController) return;
  Stage18PrefabController* stage = stage18PrefabController.get();
  // Each id has one routine, so the order of the tests does not matter; an id outside 65 to 68
  // starts nothing.
  if (itemId == Stage18PrefabController::kMagicStickItemId) StartCoroutine(stage->OnDropMagicStickToCat());
  else if (itemId == Stage18PrefabController::kCatItemId) StartCoroutine(stage->OnDropCatToCatFoodBox());
  else if (itemId == Stage18PrefabController::kLightItemId) StartCoroutine(stage->OnDropLightToZoomCat());
  else if (itemId == Stage18PrefabController::kBatItemId) StartCoroutine(stage->OnDropBatToCat());
}

// Only the door is registered as an op; the four drop routines are reached through Dispatch.
KZ_REGISTER(Stage18PrefabController, StagePrefabController, t) {
  using S = Stage18PrefabController;
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("windowCat", &S::windowCat);
  t.Field("windowCatClickZone", &S::windowCatClickZone);
  t.Field("kuzaroSurprize", &S::kuzaroSurprize);
  t.Field("kuzaroNekoBoku", &S::kuzaroNekoBoku);
  t.Field("catFoodBoxInCatFood", &S::catFoodBoxInCatFood);
  t.Field("catEating", &S::catEating);
  t.Field("bokuBat", &S::bokuBat);
  t.Field("bokuSitdown", &S::bokuSitdown);
  t.Field("catDropZoom", &S::catDropZoom);
  t.Op("OnClickDoor", &S::OnClickDoor);
}

KZ_REGISTER(Stage18ItemDropController, StageItemDropController, t) {
  t.Field("stage18PrefabController", &Stage18ItemDropController::stage18PrefabController);
}
