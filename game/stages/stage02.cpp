/*
 * Chooses the ending from the dig zone's flag as it stands when the door is tapped. The door
 * handler blocks input, swaps the door objects and hands the flag to StageFinish, which plays
 * either the catch or the fall followed by Boku's exit. The window has a separate path to game
 * over.
 */
#include "game/stages/stage02.h"

#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage02PrefabController::OnClickDoorButtonForDig() {
  Blocker(true);
  // A missing dropController counts as an unfinished pit and leads to the catch.
  const bool flag = dropController && dropController->IsSuccessFlg;
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  StartCoroutine(StageFinish(flag));
}

kz::Routine Stage02PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  if (!isSuccess) {
    // A new Kuzaro at once, his catch after the first second.
    StartCoroutine(PlayCatchEnding({.parent = kuzaroWrap.get(), .firstWait = 1}));
    co_return;
  }
  // Stays empty when kuzaroFall is not set; the fall is then skipped, but Boku's ending still
  // plays.
  kz::Ptr<KuzaroPrefabController> kuzaro;
  if (kuzaroFall) {
    kuzaroFall->SetActive(true);
    kuzaro = kuzaroFall->GetComponent<KuzaroPrefabController>();
  }
  if (fallUnder) fallUnder->SetActive(true);
  co_await kz::Wait(1);
  if (boku) boku->SetActive(true);
  // Awaited, so Boku, visible since the line above, leaves only after the fall is over.
  if (kuzaro) co_await kuzaro->PlayFall();
  const BokuLeavesEnding ending{.hideBoku = true};
  co_await PlayBokuLeavesEnding(ending);
  co_await kz::NextFrame();
}

void Stage02PrefabController::OnClickWindowKuzaro() {
  Blocker(true);
  if (kuzaroLookinAnimator) kuzaroLookinAnimator->Play("Lookin");
  StartCoroutine(AnimatorPlayKuzaroLookin());
}

kz::Routine Stage02PrefabController::AnimatorPlayKuzaroLookin() {
  // No animator is passed because the tap handler has already started "Lookin", and it has
  // switched the blocker on too.
  return PlayStateThenGameOver({.wait = 2, .switchBlockerOn = false});
}

KZ_REGISTER(Stage02PrefabController, StagePrefabController, t) {
  using S = Stage02PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("kuzaroFall", &S::kuzaroFall);
  t.Field("fallUnder", &S::fallUnder);
  t.Field("kuzaroLookinAnimator", &S::kuzaroLookinAnimator);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OnClickDoorButtonForDig", &S::OnClickDoorButtonForDig);
  t.Op("OnClickWindowKuzaro", &S::OnClickWindowKuzaro);
}
