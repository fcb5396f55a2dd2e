/*
 * Reads the cushion's flag when the door opens and plays one of two endings as a timed sequence.
 * Success uses the Kuzaro already placed in the stage, failure has the catch ending bring in
 * another. The vase leads to game over on its own path.
 */
#include "game/stages/stage03.h"

#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage03PrefabController::OnClickDoorOpenForPuppy() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  // The flag is read once here; changes to it during the ending have no effect.
  StartCoroutine(StageFinish(dropController && dropController->IsSuccessFlg));
}

kz::Routine Stage03PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  if (!isSuccess) {
    // Unlike the pit's door, the catch starts without a first wait.
    StartCoroutine(PlayCatchEnding({.parent = kuzaroWrap.get(), .firstWait = 0}));
    co_return;
  }
  // Counted from the door: he is shown at 0 s, "Looking" starts at 1 s, "PuppySitdown" and Boku
  // come at 2 s, and Boku's exit begins 3 s later, at 5 s.
  kz::Ptr<kz::Animator> kuzaro = kuzaroPuppySitdownAnimator;
  if (kuzaro) kuzaro->gameObject()->SetActive(true);
  co_await kz::Wait(1);
  if (kuzaro) kuzaro->Play("Looking");
  co_await kz::Wait(1);
  if (kuzaro) kuzaro->Play("PuppySitdown");
  if (boku) boku->SetActive(true);
  // Boku watches him sit for 3 s, then leaves.
  const BokuLeavesEnding ending{.firstWait = 3};
  co_await PlayBokuLeavesEnding(ending);
}

void Stage03PrefabController::OnClickKabinKuzaro() {
  Blocker(true);
  StartCoroutine(showKabinKuzaro());
}

kz::Routine Stage03PrefabController::showKabinKuzaro() {
  // The helper gets the animator and the state to play; the blocker is left alone since the tap
  // handler has switched it on.
  return PlayStateThenGameOver(
      {.animator = kuzaroKabinAnimator.get(), .state = "Kabin", .wait = 3, .switchBlockerOn = false});
}

KZ_REGISTER(Stage03PrefabController, StagePrefabController, t) {
  using S = Stage03PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroPuppySitdownAnimator", &S::kuzaroPuppySitdownAnimator);
  t.Field("kuzaroKabinAnimator", &S::kuzaroKabinAnimator);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OnClickDoorOpenForPuppy", &S::OnClickDoorOpenForPuppy);
  t.Op("OnClickKabinKuzaro", &S::OnClickKabinKuzaro);
}
