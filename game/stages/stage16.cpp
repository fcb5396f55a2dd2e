/*
 * Drops and clicks both end up as coroutines: Dispatch maps an item id to a routine that shows an
 * object and raises a flag, and the door later reads those flags to choose an ending. isSun alone
 * decides between clear and game over; isCloud only changes how the losing ending plays. The sun
 * and the microwave run timed scenes of their own, and of these only the catch with the mitten
 * lets play go on. The scenes hold a BlockerGuard across their waits, so the blocker lasts as long
 * as the routine does.
 */
#include "game/stages/stage16.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace {

// Does nothing when the object is unset or has no Animator, so callers can pass optional objects
// unchecked.
void PlayOn(const kz::Ptr<kz::GameObject>& object, const char* state) {
  if (!object) return;
  if (auto* animator = object->GetComponent<kz::Animator>()) animator->Play(state);
}

}  // namespace

// Never suspends; being a routine is what lets Dispatch hand it to StartCoroutine. The flag goes
// up even if no sun object is set, so the ending depends on the drop and not on the picture.
kz::Routine Stage16PrefabController::OnDropSun() {
  if (sun) sun->SetActive(true);
  isSun = true;
  co_return;
}

// isCloud has two readers: BadEnd16 picks Kuzaro's animation by it, and both kinds of ending use
// it to decide whether the cloud object must be destroyed.
kz::Routine Stage16PrefabController::OnDropCloud() {
  if (cloud) cloud->SetActive(true);
  isCloud = true;
  co_return;
}

// The blocker goes on before the ending starts and both endings adopt it with kAlreadyOn. An
// ending added here has to adopt it too, or it would leave the blocker on.
void Stage16PrefabController::OnClickDoor() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  // The sun is tested alone, so with isSun and isCloud both true the clear ending still runs.
  if (isSun)
    StartCoroutine(SuccessEnd());
  else
    StartCoroutine(BadEnd16());
}

// Kuzaro and Boku are both optional: a missing one skips its animation, and the clear dialog still
// appears.
kz::Routine Stage16PrefabController::SuccessEnd() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  if (kuzaro) {
    kuzaro->gameObject()->SetActive(true);
    co_await kuzaro->PlaySun();
  }
  co_await kz::Wait(0.5);
  // Stays empty unless boku exists and carries the component, which the await below depends on.
  kz::Ptr<BokuPrefabController> walker;
  if (boku) {
    boku->SetActive(true);
    walker = boku->GetComponent<BokuPrefabController>();
  }
  if (walker) co_await walker->PlaySuccess();
  if (isCloud && cloud) kz::Object::Destroy(cloud.get());
  ShowGameClearDialog();
}

kz::Routine Stage16PrefabController::BadEnd16() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (kuzaro) {
    if (isCloud)
      co_await kuzaro->PlayColudBad();
    else
      co_await kuzaro->PlayCatch();
  }
  // The figures go only after the awaited animation has returned, since Kuzaro's own controller is
  // playing it until then.
  if (badBokuAndKuzaro) kz::Object::Destroy(badBokuAndKuzaro.get());
  if (kuzaro) kz::Object::Destroy(kuzaro->gameObject());
  showGameOver();
}

// Last step shared by the losing door, the burnt fingers and both microwave scenes. A cloud that
// was not hung up is left alone, because isCloud is still false.
void Stage16PrefabController::showGameOver() {
  if (isCloud && cloud) kz::Object::Destroy(cloud.get());
  ShowGameOverDialog();  // the routine's guard switches the blocker off after it
}

// TakeItem tests for the mitten and spends it in one call. Without a scene controller the result
// counts as no mitten, which leads to the burn and game over.
void Stage16PrefabController::OnClickSun() {
  // The mitten comes out of the bar (the first one only: a second stays).
  if (stageSceneController && stageSceneController->TakeItem(kMitonItemId))
    StartCoroutine(PlaySunMiton());
  else
    StartCoroutine(PlaySunNoMiton());
}

// Only hands over item 58. isSun stays false until that item is dropped and Dispatch runs
// OnDropSun, so catching the sun is not yet enough to win at the door.
kz::Routine Stage16PrefabController::PlaySunMiton() {
  BlockerGuard blocker;
  if (bokuMiton) {
    bokuMiton->SetActive(true);
    PlayOn(bokuMiton, "SunCatch");  // its event takes the sun out of the sky
  }
  // The figure has to stay active through this wait, because its animation is what triggers
  // OnCatchSunFromAnimator.
  co_await kz::Wait(2);
  if (stageSceneController) stageSceneController->ItemGetDialog(kSunItemId);
  if (bokuMiton) bokuMiton->SetActive(false);
}

kz::Routine Stage16PrefabController::PlaySunNoMiton() {
  BlockerGuard blocker;
  if (bokuNoMiton) {
    bokuNoMiton->SetActive(true);
    PlayOn(bokuNoMiton, "SunCatchBurn");
  }
  co_await kz::Wait(3);
  showGameOver();
}

void Stage16PrefabController::OnClickMicrowave() { StartCoroutine(PlayKuzaroBurn()); }

void Stage16PrefabController::OnClickMicrowaveInKuzaro() { StartCoroutine(PlayKuzaroNoBurn()); }

// The microwave stays shut for 1.5 s, then opens and Burn plays for 2 s, so game over comes about
// 3.5 s after the click.
kz::Routine Stage16PrefabController::PlayKuzaroBurn() {
  BlockerGuard blocker;
  co_await kz::Wait(1.5);
  if (microwaveOpen) microwaveOpen->SetActive(true);
  if (microwaveClose) microwaveClose->SetActive(false);
  PlayOn(kuzaroMicrowave, "Burn");
  co_await kz::Wait(2);
  showGameOver();
}

// Leaves the microwave's open and closed pictures as they are and ends after 2 s.
kz::Routine Stage16PrefabController::PlayKuzaroNoBurn() {
  BlockerGuard blocker;
  PlayOn(kuzaroMicrowave, "NoBurn");
  co_await kz::Wait(2);
  showGameOver();
}

// Rooms 1, 2 and 3 set the hanger's visibility; another number leaves it as it was. Going from 2
// to 3 hides it, and coming back to 2 shows it again.
void Stage16PrefabController::CallbackMoveRoom(int room) {
  if (!centerHanger) return;
  if (room == 2)
    centerHanger->SetActive(true);
  else if (room == 1 || room == 3)
    centerHanger->SetActive(false);
}

// The routines are started on this drop controller, not on the stage, though they change the
// stage's fields. Other ids are ignored.
void Stage16ItemDropController::Dispatch(int itemId) {
  if (!stage16PrefabController) return;
  if (itemId == Stage16PrefabController::kSunItemId)
    StartCoroutine(stage16PrefabController->OnDropSun());
  else if (itemId == Stage16PrefabController::kCloudItemId)
    StartCoroutine(stage16PrefabController->OnDropCloud());
}

// This sun is the component's own field, separate from the stage's sun that OnDropSun shows.
void Stage16BokuSunController::OnCatchSunFromAnimator() {
  if (sun) sun->SetActive(false);
}

KZ_REGISTER(Stage16PrefabController, StagePrefabController, t) {
  using S = Stage16PrefabController;
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("kuzaroMicrowave", &S::kuzaroMicrowave);
  t.Field("bokuMiton", &S::bokuMiton);
  t.Field("bokuNoMiton", &S::bokuNoMiton);
  t.Field("microwaveClose", &S::microwaveClose);
  t.Field("microwaveOpen", &S::microwaveOpen);
  t.Field("sun", &S::sun);
  t.Field("cloud", &S::cloud);
  t.Field("centerHanger", &S::centerHanger);
  t.Field("isSun", &S::isSun);
  t.Field("isCloud", &S::isCloud);
  t.Op("OnClickDoor", &S::OnClickDoor);
  t.Op("OnDropSun", &S::OnDropSun);
  t.Op("OnDropCloud", &S::OnDropCloud);
  t.Op("OnClickMicrowave", &S::OnClickMicrowave);
  t.Op("OnClickMicrowaveInKuzaro", &S::OnClickMicrowaveInKuzaro);
  t.Op("OnClickSun", &S::OnClickSun);
}

KZ_REGISTER(Stage16ItemDropController, StageItemDropController, t) {
  t.Field("stage16PrefabController", &Stage16ItemDropController::stage16PrefabController);
}

KZ_REGISTER(Stage16BokuSunController, kz::Component, t) {
  t.Field("sun", &Stage16BokuSunController::sun);
  t.Op("OnCatchSunFromAnimator", &Stage16BokuSunController::OnCatchSunFromAnimator);
}
