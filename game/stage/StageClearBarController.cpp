/*
 * Registered by name, `EndAnimation` activates the next-stage button; with no button set, the call
 * does nothing.
 */
#include "game/stage/StageClearBarController.h"

#include "platform/core/Registry.h"

void StageClearBarController::EndAnimation() {
  if (nextStageButton) nextStageButton->SetActive(true);
}

KZ_REGISTER(StageClearBarController, BaseSceneBehaviour, t) {
  t.Field("nextStageButton", &StageClearBarController::nextStageButton);
  t.Op("EndAnimation", &StageClearBarController::EndAnimation);
}
