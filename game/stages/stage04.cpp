#include "game/stages/stage04.h"

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

void Stage04PrefabController::OnClickTvKuzaro() { StartCoroutine(showTvKuzaro()); }

kz::Routine Stage04PrefabController::showTvKuzaro() {
  // The TV's handler switches the blocker on only here, in the tap's own frame.
  return PlayStateThenGameOver({.animator = kuzaroTvAnimator.get(), .state = "Tv", .wait = 2.5});
}

KZ_REGISTER(Stage04PrefabController, StagePrefabController, t) {
  using S = Stage04PrefabController;
  t.Field("kuzaroTvAnimator", &S::kuzaroTvAnimator);
  t.Op("OnClickTvKuzaro", &S::OnClickTvKuzaro);
}
