/*
 * Fits Boku's watching time to the stage whenever he is enabled, and offers timed sequences for
 * his exit and appearances. OnEnable works on the Animator of his own object, while the three
 * appearances play on the separate BokuHideAnimator and the exit is a tween of his position. Each
 * sequence starts its motion and then waits a fixed time, without asking the animation whether it
 * has finished.
 */
#include "game/characters/BokuPrefabController.h"

#include "game/scenes/TweenHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
// Runs inside the sequence before its first wait, so the controller is there.
void PlayHide(BokuPrefabController& self, const char* state) {
  // A missing animator costs only a warning: the calling sequence still waits its full time, so a
  // stage script goes on as usual.
  if (kz::Animator* animator = self.BokuHideAnimator.get()) animator->Play(state);
  else kz::Debug::LogWarning(std::string("BokuPrefabController: no BokuHideAnimator to play \"") + state + "\" on " +
                             self.gameObject()->Path());
}
}  // namespace

void BokuPrefabController::OnEnable() {
  if (watchSeconds < 0) return;
  auto* animator = GetComponent<kz::Animator>();
  if (!animator || !animator->runtimeAnimatorController) return;
  const kz::AnimatorController& c = *animator->runtimeAnimatorController;
  const int watch = c.FindState(kWatchState);
  if (watch < 0) {
    kz::Debug::LogWarning(std::string("BokuPrefabController: watchSeconds set, but no \"") + kWatchState +
                          "\" state on " + gameObject()->Path());
    return;
  }
  // Zero needs its own branch because the speed below divides by watchSeconds. He is switched only
  // while in the watch state, so another current state is left alone.
  if (watchSeconds == 0) {
    if (animator->currentState() == kWatchState && c.FindState(kRunState) >= 0) animator->Play(kRunState);
    return;
  }
  const float length = c.states[watch].clip->length;
  // Speed is clip length over wanted time: 2.3 s of clip in 5 s gives 0.46, in 1 s gives 2.3. An
  // empty clip is skipped, as it would give speed 0.
  if (length > 0) animator->SetStateSpeed(kWatchState, length / watchSeconds);
}

kz::Routine BokuPrefabController::PlaySuccess() {
  // The target is relative to where he stands when the sequence starts: from x = 100 he goes to
  // 1300, with y and z unchanged.
  kz::Vector3 p = transform().localPosition;
  TweenHelper::MoveTo(gameObject(), {p.x + kExitDistance, p.y, p.z}, kExitSeconds, "", nullptr, true, 0);
  co_await kz::Wait(2);
}

kz::Routine BokuPrefabController::PlayShowFromCloth() {
  PlayHide(*this, "Show");
  co_await kz::Wait(0.8);
}

kz::Routine BokuPrefabController::PlayShowFromCarpet() {
  PlayHide(*this, "CarpetShow");
  co_await kz::Wait(2);
}

kz::Routine BokuPrefabController::PlayFenchAway() {
  PlayHide(*this, "FenceAway");
  co_await kz::Wait(3);
}

KZ_REGISTER(BokuPrefabController, BaseSceneBehaviour, t) {
  t.Field("BokuHideAnimator", &BokuPrefabController::BokuHideAnimator);
  t.Field("watchSeconds", &BokuPrefabController::watchSeconds);
  t.Op("PlaySuccess", &BokuPrefabController::PlaySuccess);
  t.Op("PlayShowFromCloth", &BokuPrefabController::PlayShowFromCloth);
  t.Op("PlayShowFromCarpet", &BokuPrefabController::PlayShowFromCarpet);
  t.Op("PlayFenchAway", &BokuPrefabController::PlayFenchAway);
}
