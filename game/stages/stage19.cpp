/*
 * Five flags carry the stage from the drops to the door. A mirror drop records what happened to
 * Boku's face, hanging the frame turns that record into one of three outcomes, and the door picks
 * its ending from the outcome. The order therefore matters: a mirror scene played after the frame
 * is hung does not change the result by itself. If the frame was not hung, no outcome is set and
 * the door leads to the common catch. The wall and the falling frame touch none of the flags.
 */
#include "game/stages/stage19.h"

#include "game/characters/KuzaroPrefabController.h"
#include "game/sound/AudioManager.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void Stage19PrefabController::OnClickWallBroken() { StartCoroutine(playWallBroken()); }

// The cracked wall stays visible for its one-second Move and is then swapped for the broken one,
// with the blocker on until the swap.
kz::Routine Stage19PrefabController::playWallBroken() {
  BlockerGuard blocker;
  if (wallBroken) wallBroken->Play("Move");
  co_await kz::Wait(1);
  if (wallBroken) wallBroken->gameObject()->SetActive(false);
  if (wallBrokenAfter) wallBrokenAfter->SetActive(true);
}

// The swap is immediate and has no wait, so no blocker is needed.
kz::Routine Stage19PrefabController::OnDropDriverToPicture() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioStageEnums::Stage19, AudioStage19Enums::FrameDrop);
  if (gaku) gaku->SetActive(false);
  if (gakuDrop) gakuDrop->SetActive(true);
  co_return;
}

// Shared by both mirror drops: true plays Magic and sets isBokuMagic, false plays Oshiroi and sets
// isBokuOshiroi. The flag goes up only after the 1.5 s wait, and it does so even when dresserBoku
// is unset. Neither flag is cleared here, so using both items leaves both true.
kz::Routine Stage19PrefabController::playMirror(bool magic) {
  BlockerGuard blocker;
  const char* state = magic ? "Magic" : "Oshiroi";
  if (dresserBoku) {
    dresserBoku->gameObject()->SetActive(true);
    dresserBoku->Play(state);
  }
  co_await kz::Wait(1.5);
  if (dresserBoku) dresserBoku->gameObject()->SetActive(false);
  (magic ? isBokuMagic : isBokuOshiroi) = true;
}

// Not a coroutine itself: it hands back the routine playMirror made, and Dispatch starts that one
// directly.
kz::Routine Stage19PrefabController::OnDropOshiroiToMirror() { return playMirror(false); }

kz::Routine Stage19PrefabController::OnDropMagicToMirror() { return playMirror(true); }

kz::Routine Stage19PrefabController::OnDropGakuToWall() {
  // From here on the player stays in the door's room.
  if (stageSceneController) {
    if (stageSceneController->LeftButton) stageSceneController->LeftButton->SetActive(false);
    if (stageSceneController->RightButton) stageSceneController->RightButton->SetActive(false);
  }
  // Powder is tested first, so a Boku who used both items, in either order, counts as powdered and
  // wins. With neither flag set he goes into the frame as he is, which loses.
  if (isBokuOshiroi) {
    if (dresserBoku) dresserBoku->gameObject()->SetActive(false);
    if (bokuOshiroi) bokuOshiroi->SetActive(true);
    isSuccess = true;
  } else if (isBokuMagic) {
    if (dresserBoku) dresserBoku->gameObject()->SetActive(false);
    if (bokuNiku) bokuNiku->SetActive(true);
    isNikuBadEnd = true;
  } else {
    if (bokuGaku) bokuGaku->SetActive(true);
    isGakuBadEnd = true;
  }
  co_return;
}

void Stage19PrefabController::OnClickDoor() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  // Only the chosen routine is created. isSuccess is read at the click, before the two losing
  // flags are looked at in BadEnd.
  StartCoroutine(isSuccess ? SuccessEnd() : BadEnd());
}

// Kuzaro's leaving is awaited to its end before Boku moves, so the two animations follow one
// another. Without a Kuzaro the scene goes straight to Boku.
kz::Routine Stage19PrefabController::SuccessEnd() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  if (kuzaro) {
    kuzaro->gameObject()->SetActive(true);
    co_await kuzaro->PlayLeave();
  }
  // The state plays only if bokuOshiroi carries an Animator; the 2.5 s wait and the clear dialog
  // follow either way.
  if (bokuOshiroi)
    if (auto* animator = bokuOshiroi->GetComponent<kz::Animator>()) animator->Play("OtemonyanAway");
  co_await kz::Wait(2.5);
  ShowGameClearDialog();
}

kz::Routine Stage19PrefabController::BadEnd() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  // Both framed endings open with Looking for 1 s and then differ only in the carrying-off state,
  // which gets 2 s. The dialog comes about 3 s after the routine starts.
  if (isGakuBadEnd || isNikuBadEnd) {
    kz::Animator* animator = kuzaroGaku ? kuzaroGaku->GetComponent<kz::Animator>() : nullptr;
    if (kuzaroGaku) kuzaroGaku->SetActive(true);
    if (animator) animator->Play("Looking");
    co_await kz::Wait(1);
    // With isGakuBadEnd false, the outer test leaves only isNikuBadEnd, so the other branch needs
    // no check of its own.
    if (isGakuBadEnd) {
      if (animator) animator->Play("TakeAway");
    } else {
      if (kuzaroGaku) kuzaroGaku->SetActive(true);
      if (animator) animator->Play("NikuTakeAway");
    }
    co_await kz::Wait(2);
    ShowGameOverDialog();
    co_return;
  }
  // Reached when Boku is not in the frame. The guard at the top stays alive until this awaited
  // ending returns.
  CatchEnding ending;
  ending.parent = kuzaroWrap.get();
  co_await PlayCatchEnding(ending);
}

// The routines run on this drop controller while changing the stage it points to. An unknown id,
// or an unset stage, starts nothing.
void Stage19ItemDropController::Dispatch(int itemId) {
  if (!stage19PrefabController) return;
  Stage19PrefabController* stage = stage19PrefabController.get();
  if (itemId == Stage19PrefabController::kDriverItemId) StartCoroutine(stage->OnDropDriverToPicture());
  else if (itemId == Stage19PrefabController::kOshiroiItemId) StartCoroutine(stage->OnDropOshiroiToMirror());
  else if (itemId == Stage19PrefabController::kMagicItemId) StartCoroutine(stage->OnDropMagicToMirror());
  else if (itemId == Stage19PrefabController::kGakuItemId) StartCoroutine(stage->OnDropGakuToWall());
}

// One handler serves both carrying-off animations, so it hides the plain and the ham figure alike;
// hiding the one that is already inactive changes nothing.
void Stage19KuzaroGaku::DisableGakuBoku() {
  if (gakuBoku) gakuBoku->SetActive(false);
  if (gakuNikuBoku) gakuNikuBoku->SetActive(false);
}

// The five flags are registered next to the scene objects. The drop routines are not registered as
// ops, since Dispatch calls them directly.
KZ_REGISTER(Stage19PrefabController, StagePrefabController, t) {
  using S = Stage19PrefabController;
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("wallBroken", &S::wallBroken);
  t.Field("wallBrokenAfter", &S::wallBrokenAfter);
  t.Field("gaku", &S::gaku);
  t.Field("gakuDrop", &S::gakuDrop);
  t.Field("dresserBoku", &S::dresserBoku);
  t.Field("bokuOshiroi", &S::bokuOshiroi);
  t.Field("bokuNiku", &S::bokuNiku);
  t.Field("bokuGaku", &S::bokuGaku);
  t.Field("kuzaroGaku", &S::kuzaroGaku);
  t.Field("isBokuOshiroi", &S::isBokuOshiroi);
  t.Field("isBokuMagic", &S::isBokuMagic);
  t.Field("isSuccess", &S::isSuccess);
  t.Field("isNikuBadEnd", &S::isNikuBadEnd);
  t.Field("isGakuBadEnd", &S::isGakuBadEnd);
  t.Op("OnClickWallBroken", &S::OnClickWallBroken);
  t.Op("OnClickDoor", &S::OnClickDoor);
}

KZ_REGISTER(Stage19ItemDropController, StageItemDropController, t) {
  t.Field("stage19PrefabController", &Stage19ItemDropController::stage19PrefabController);
}

KZ_REGISTER(Stage19KuzaroGaku, BaseSceneBehaviour, t) {
  t.Field("gakuBoku", &Stage19KuzaroGaku::gakuBoku);
  t.Field("gakuNikuBoku", &Stage19KuzaroGaku::gakuNikuBoku);
  t.Op("DisableGakuBoku", &Stage19KuzaroGaku::DisableGakuBoku);
}
