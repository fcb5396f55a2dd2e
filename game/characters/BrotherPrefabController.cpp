/*
 * Plays one animator state per prank and then waits 1 s, so that a caller can chain the sequences.
 * Each prank has its own animator, set through the registered fields.
 */
#include "game/characters/BrotherPrefabController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
// The field name serves only the warning, to show which reference is empty. The sequence carries
// on and keeps its 1 s wait either way.
void PlayOn(kz::Animator* animator, const char* state, const char* field) {
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string("BrotherPrefabController: no ") + field + " to play \"" + state + "\"");
}
}  // namespace

kz::Routine BrotherPrefabController::PlayCracker() {
  PlayOn(brotherCrackerAnimator.get(), "Cracker", "brotherCrackerAnimator");
  co_await kz::Wait(1);
}

kz::Routine BrotherPrefabController::PlayFireExtinguisher() {
  PlayOn(brotherFireExtinguisherAnimator.get(), "FireExtinguisher", "brotherFireExtinguisherAnimator");
  co_await kz::Wait(1);
}

KZ_REGISTER(BrotherPrefabController, BaseSceneBehaviour, t) {
  t.Field("brotherCrackerAnimator", &BrotherPrefabController::brotherCrackerAnimator);
  t.Field("brotherFireExtinguisherAnimator", &BrotherPrefabController::brotherFireExtinguisherAnimator);
  t.Op("PlayCracker", &BrotherPrefabController::PlayCracker);
  t.Op("PlayFireExtinguisher", &BrotherPrefabController::PlayFireExtinguisher);
}
