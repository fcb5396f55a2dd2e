/*
 * Decides at the front door between one clear and three bad ends, using state that earlier taps
 * and drops have left behind. OnClickPond sets the floating flag, while the fish cake and the
 * conch count through their objects being active. StageFinish tests fish cake, conch, floating
 * Boku and then the standard catch, and the first match wins. The conch and floating endings share
 * BokuKuzaroAway for their last part.
 */
#include "game/stages/stage07.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/sound/AudioManager.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
void SetShown(kz::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

void Stage07PrefabController::OnclickDoorButton() {
  Blocker(true);
  SetShown(doorClose.get(), false);
  SetShown(doorOpen.get(), true);
  // The fish cake is looked at now and its state passed by value; a missing object counts as not
  // laid.
  StartCoroutine(StageFinish(fishCake && fishCake->activeSelf()));
}

void Stage07PrefabController::OnClickPond() {
  // Every item obtained in this stage keeps its entry, used ones too.
  if (!stageSceneController || !stageSceneController->UserItems.empty()) return;
  SetShown(bokuFloat.get(), true);
  // With both buttons gone the player cannot use them to leave the view of the pond once Boku
  // floats.
  SetShown(stageSceneController->LeftButton.get(), false);
  SetShown(stageSceneController->RightButton.get(), false);
  isFloatBoku = true;
}

void Stage07PrefabController::OnClickRightWindow() {
  if (!isCatchFishCake) StartCoroutine(showWindowCat());
}

// There is no co_await here, so the routine runs through in one go and does not wait for CatMove
// to end. The flag it sets keeps later window taps from playing the cat again.
kz::Routine Stage07PrefabController::showWindowCat() {
  Blocker(true);
  SetShown(catAndFishCake.get(), true);
  if (catMoveAnimator) catMoveAnimator->Play("CatMove");
  isCatchFishCake = true;
  Blocker(false);
  co_return;
}

kz::Routine Stage07PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (isSuccess) {
    if (kuzaro) co_await kuzaro->PlayGoHome();
    co_await kz::Wait(1);
    if (kuzaro) kuzaro->gameObject()->SetActive(false);
    SetShown(bokuWaterInImage.get(), false);
    co_await kz::Wait(0.2);
    kz::Ptr<BokuPrefabController> bokuController;
    if (boku) {
      boku->SetActive(true);
      bokuController = boku->GetComponent<BokuPrefabController>();
    }
    if (bokuController) co_await bokuController->PlaySuccess();
    SetShown(boku.get(), false);
    if (stageSceneController) stageSceneController->ShowGameClearDialog();
    Blocker(false);
    co_return;
  }
  // Tested before the floating flag: with the conch laid and Boku floating, this ending plays and
  // the one below is skipped. Unlike the fish cake, the conch is looked at only after the opening
  // wait.
  if (horagai && horagai->activeSelf()) {
    if (kuzaro) co_await kuzaro->PlaySitdown();
    co_await kz::Wait(1);
    if (kuzaro) kuzaro->gameObject()->SetActive(false);
    SetShown(bokuWaterInImage.get(), false);
    if (auto* audio = AudioManager::Instance()) audio->Stop();
    // Awaited rather than started, so the blocker guard of this routine lives until the game-over
    // dialog has been asked for.
    co_await BokuKuzaroAway();
    co_return;
  }
  if (isFloatBoku) {
    if (kuzaro) co_await kuzaro->PlaySitdown();
    co_await kz::Wait(1);
    if (kuzaro) kuzaro->gameObject()->SetActive(false);
    SetShown(bokuFloat.get(), false);
    co_await BokuKuzaroAway();
    co_return;
  }
  StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
}

kz::Routine Stage07PrefabController::BokuKuzaroAway() {
  if (badBokuAndKuzaro) {
    badBokuAndKuzaro->SetActive(true);
    if (auto* animator = badBokuAndKuzaro->GetComponent<kz::Animator>()) animator->Play("BokuKuzaroAway");
  }
  // The wait stands outside the check above, so the dialog comes after the same delay even when
  // there is no object to animate.
  co_await kz::Wait(2.5);
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  Blocker(false);
}

KZ_REGISTER(Stage07PrefabController, StagePrefabController, t) {
  using S = Stage07PrefabController;
  t.Field("bokuWaterInImage", &S::bokuWaterInImage);
  t.Field("bokuFloat", &S::bokuFloat);
  t.Field("fishCake", &S::fishCake);
  t.Field("horagai", &S::horagai);
  t.Field("catAndFishCake", &S::catAndFishCake);
  t.Field("catMoveAnimator", &S::catMoveAnimator);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("isCatchFishCake", &S::isCatchFishCake);
  t.Field("isFloatBoku", &S::isFloatBoku);
  t.Op("OnclickDoorButton", &S::OnclickDoorButton);
  t.Op("OnClickPond", &S::OnClickPond);
  t.Op("OnClickRightWindow", &S::OnClickRightWindow);
}
