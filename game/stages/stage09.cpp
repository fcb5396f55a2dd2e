/*
 * Ends the stage from three places: the door, the brother and the laundry. The carpet's animation
 * sets IsSuccessFlg through KuzaroCarpetAnimation, and nothing shows until the door is tapped,
 * when OnClickDoorOpen works out both results and StageFinish picks the clear, the clothes bad end
 * or the standard catch. A tap on the brother leads straight to game over, and the laundry does so
 * at its third tap. The sequences hold a BlockerGuard while they run.
 */
#include "game/stages/stage09.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/TweenHelper.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void PlayState(const kz::Ptr<kz::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string("Stage09PrefabController: no animator for \"") + state + "\"");
}

// The picture's own name: the last part of its resource path.
std::string SpriteName(const kz::Image* image) {
  if (!image || !image->sprite) return "";
  const std::string& path = image->sprite->path;
  // Keeps what follows the last slash: "a/b/UIMask" gives "UIMask", and a path without a slash is
  // returned whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// The names and numbers repeat those of the enum in the header, so a step added or renumbered
// there has to be changed here as well.
KZ_ENUM(LaundryStep, {{"Step1", 0}, {"Step2", 1}, {"Step3", 2}});

void Stage09PrefabController::OnClickAngryBrother() {
  Blocker(true);
  SetShown(scaredBoku, true);
  SetShown(angryBrother, true);
  StartCoroutine(ShowAngryBrother());
}

void Stage09PrefabController::OnClickKuzaroLaundry() {
  switch (laundryStep) {
    case LaundryStep::Step1:
      SetShown(laundry01, false);
      laundryStep = LaundryStep::Step2;
      break;
    case LaundryStep::Step2:
      SetShown(laundry02, false);
      laundryStep = LaundryStep::Step3;
      break;
    // The step is not moved on after the last piece; from here landryBadEnd takes over and the
    // stage ends.
    case LaundryStep::Step3:
      SetShown(laundry03, false);
      StartCoroutine(landryBadEnd());
      break;
  }
}

void Stage09PrefabController::OnClickDoorOpen() {
  Blocker(true);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  // Both arguments come from the flag as it stands at the tap, so they cannot contradict each
  // other: with the flag set, checkClothBad gives false.
  StartCoroutine(StageFinish(IsSuccessFlg, checkClothBad(IsSuccessFlg)));
}

// Compares only the picture's name, so its folder does not matter: "x/UIMask" gives false and
// leads to the standard catch, while "x/other" gives true and leads to the clothes bad end.
bool Stage09PrefabController::checkClothBad(bool isSuccess) const {
  if (isSuccess) return false;
  return SpriteName(bokuStandingImage.get()) != "UIMask";
}

kz::Routine Stage09PrefabController::ShowAngryBrother() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the tap switched it on
  if (angryBrother) {
    const kz::Vector3 p = angryBrother->transform().localPosition;
    // Slides him 400 to the left of where he stands, for example from x = 900 to 500. The wait
    // below is as long as the move, so Angry starts when he has arrived.
    TweenHelper::MoveTo(angryBrother.get(), {p.x - 400, p.y, p.z}, 1, "", nullptr, true, 0);
  }
  co_await kz::Wait(1);
  PlayState(angryBrotherAnimator, "Angry");
  co_await kz::Wait(2);
  ShowGameOverDialog();
}

kz::Routine Stage09PrefabController::landryBadEnd() {
  BlockerGuard blocker;
  PlayState(kuzaroLaundryAnimator, "StandUp");
  co_await kz::Wait(1);
  // Played on the same animator as StandUp, so the wait before it is what gives StandUp its
  // second. The dialog follows 1 + 4.5 = 5.5 seconds after the third tap.
  PlayState(kuzaroLaundryAnimator, "Away");
  co_await kz::Wait(4.5);
  ShowGameOverDialog();
}

kz::Routine Stage09PrefabController::StageFinish(bool isSuccess, bool isClothBad) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (isSuccess) {
    // The two are awaited in turn, so Boku stays under the carpet until Kuzaro's leaving has
    // played.
    if (kuzaro) co_await kuzaro->PlayLeave();
    if (bokuPrefabController) co_await bokuPrefabController->PlayShowFromCarpet();
    ShowGameClearDialog();
    co_return;
  }
  if (isClothBad) {
    StartCoroutine(clothBadEnd(kuzaro.get()));
    co_return;
  }
  StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
}

kz::Routine Stage09PrefabController::clothBadEnd(KuzaroPrefabController* kuzaroPrefabController) {
  // The raw pointer goes into a Ptr before the first wait, and that Ptr is tested again after the
  // sequence, before Kuzaro's object is destroyed.
  kz::Ptr<KuzaroPrefabController> kuzaro(kuzaroPrefabController);
  BlockerGuard blocker;
  // Boku's pop out of the coats runs on this controller, not on Kuzaro, who is destroyed before
  // it ends. The callback is a named local: a lambda made inside the co_await is destroyed twice
  // by this compiler.
  KuzaroPrefabController::Callback showFromCloth = [self = kz::Ptr<Stage09PrefabController>(this)] {
    if (self && self->bokuPrefabController) self->StartCoroutine(self->bokuPrefabController->PlayShowFromCloth());
  };
  // The callback is handed over here and nowhere else: without Kuzaro, Boku does not pop out and
  // the dialog comes at once.
  if (kuzaro) co_await kuzaro->PlayClothBadEnd(showFromCloth);
  if (badBokuAndKuzaro) kz::Object::Destroy(badBokuAndKuzaro.get());
  if (kuzaro) kz::Object::Destroy(kuzaro->gameObject());
  ShowGameOverDialog();
}

void KuzaroCarpetAnimation::StageClear() {
  // Sets the flag and starts nothing. Without the stage pointer the flag stays unset, so a later
  // door tap takes one of the bad ends.
  if (stage09PrefabController) stage09PrefabController->IsSuccessFlg = true;
  else kz::Debug::LogWarning("KuzaroCarpetAnimation: no stage09PrefabController on " + gameObject()->Path());
}

KZ_REGISTER(Stage09PrefabController, StagePrefabController, t) {
  using S = Stage09PrefabController;
  t.Field("angryBrother", &S::angryBrother);
  t.Field("scaredBoku", &S::scaredBoku);
  t.Field("angryBrotherAnimator", &S::angryBrotherAnimator);
  t.Field("bokuPrefabController", &S::bokuPrefabController);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("bokuStandingImage", &S::bokuStandingImage);
  t.Field("kuzaroLaundryAnimator", &S::kuzaroLaundryAnimator);
  t.Field("laundry01", &S::laundry01);
  t.Field("laundry02", &S::laundry02);
  t.Field("laundry03", &S::laundry03);
  t.Field("IsSuccessFlg", &S::IsSuccessFlg);
  t.Field("laundryStep", &S::laundryStep);
  t.Op("OnClickAngryBrother", &S::OnClickAngryBrother);
  t.Op("OnClickKuzaroLaundry", &S::OnClickKuzaroLaundry);
  t.Op("OnClickDoorOpen", &S::OnClickDoorOpen);
}

KZ_REGISTER(KuzaroCarpetAnimation, kz::Component, t) {
  t.Field("stage09PrefabController", &KuzaroCarpetAnimation::stage09PrefabController);
  t.Op("StageClear", &KuzaroCarpetAnimation::StageClear);
}
