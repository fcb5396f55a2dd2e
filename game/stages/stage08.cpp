/*
 * Drives a chain in which each step opens the next. An accepted drop on Cinderella starts
 * afterCinderellaAnimation, which ends by making the small room tappable; that tap starts
 * showHideRoomBoku, which sets stageClearFlag; the door then reads the flag and StageFinish plays
 * the clear or the catch. PrinceController lets the prince's animation enter at the door without
 * the chain, and the window swap stands apart from it and changes no outcome.
 */
#include "game/stages/stage08.h"

#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// A missing animator costs only its own animation: a warning is logged and the waits and flags of
// the calling routine go on as usual.
void PlayState(const kz::Ptr<kz::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string("Stage08PrefabController: no animator for \"") + state + "\"");
}
}  // namespace

void Stage08PrefabController::OnclickDoorButton() {
  Blocker(true);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  StartCoroutine(StageFinish(stageClearFlag));
}

void Stage08PrefabController::OnClickSmallRoom() { StartCoroutine(showHideRoomBoku()); }

void Stage08PrefabController::OnClickWindow() { StartCoroutine(replaceHierarchy()); }

kz::Routine Stage08PrefabController::afterCinderellaAnimation() {
  BlockerGuard blocker;
  co_await kz::Wait(2.5);
  SetShown(princeAnimation, true);
  PlayState(princeToCinderellaAnimator, "Move");
  co_await kz::Wait(2);
  PlayState(cinderellaAnimator, "Smile");
  SetShown(heart1, true);
  SetShown(heart2, true);
  PlayState(cinderellaHeartAnimator, "Scale");
  PlayState(cinderellaHeart2Animator, "Scale");
  // Hides the standing prince only once the walking one has arrived; princeAnimation was shown 2
  // seconds earlier and stays.
  SetShown(prince, false);
  // The last step on purpose: the room becomes tappable 2.5 + 2 = 4.5 seconds after the drop, when
  // Cinderella already smiles.
  if (smallRoomImage) smallRoomImage->raycastTarget = true;
  blocker.Release();
}

kz::Routine Stage08PrefabController::showHideRoomBoku() {
  BlockerGuard blocker;
  PlayState(bokuHideRoomAnimator, "HideRoom");
  co_await kz::Wait(2);
  // Set after the wait, so the door counts Boku as hidden only when HideRoom has had its 2
  // seconds.
  stageClearFlag = true;
  blocker.Release();
}

kz::Routine Stage08PrefabController::replaceHierarchy() {
  co_await kz::Wait(0.12);
  if (cinderella && window) {
    // Both indexes are read before either object moves, because the first move shifts the siblings
    // in between. With Cinderella at 2 and the window at 5 under one parent, Cinderella goes to 5,
    // which pushes the window to 4; the window then goes to 2 and Cinderella stays at 5. A second
    // tap swaps them back.
    const int c = cinderella->transform().GetSiblingIndex();
    const int w = window->transform().GetSiblingIndex();
    cinderella->transform().SetSiblingIndex(w);
    window->transform().SetSiblingIndex(c);
  }
  co_await kz::Wait(1);
}

kz::Routine Stage08PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (!isSuccess) {
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_return;
  }
  // Awaited, so Boku starts out of the small room only after Kuzaro's leaving has played. GoAway
  // then runs twice, first on the hiding Boku and 1.5 seconds later on the separate bokuGoAway
  // object.
  if (kuzaro) co_await kuzaro->PlayLeave();
  PlayState(bokuHideRoomAnimator, "GoAway");
  co_await kz::Wait(1.5);
  SetShown(bokuGoAway, true);
  PlayState(bokuGoAwayAnimator, "GoAway");
  co_await kz::Wait(2);
  blocker.Release();
  ShowGameClearDialog();
}

void PrinceController::ToBadEndGlassShoes() {
  // The prince's own animator, whatever stage 8 holds.
  if (auto* animator = gameObject()->GetComponent<kz::Animator>()) animator->Play("GalassShoesEnd");
  else kz::Debug::LogWarning("PrinceController: no animator on " + gameObject()->Path());
}

// Takes the same way as a tap on the door, so stageClearFlag decides here too: while Boku has not
// hidden, this ends in the catch.
void PrinceController::ToBadEndDoorOpen() {
  if (prefabController) prefabController->OnclickDoorButton();
}

// Calls the inherited DoorOpen instead of OnclickDoorButton, so StageFinish is not started from
// here.
void PrinceController::DoorOpen() {
  if (prefabController) prefabController->DoorOpen();
}

void DropStage08CinderellaController::OnDrop(kz::PointerEventData& pointerEventData) {
  kz::GameObject* dragged = pointerEventData.pointerDrag;
  auto* item = dragged ? dragged->GetComponent<ItemPrefabController>() : nullptr;
  // Tested before the base handling, so that an unsuitable drop neither reaches it nor starts the
  // prince's walk. A drag without an object, an object without an item and an item without an
  // action here all end the same way, with the blocker off.
  if (!item || ActionIndexOf(item->itemId) < 0) {
    Blocker(false);
    return;
  }
  DropController::OnDrop(pointerEventData);
  // The routine is the zone's: it stops if the zone goes away.
  if (stage08PrefabController) StartCoroutine(stage08PrefabController->afterCinderellaAnimation());
}

KZ_REGISTER(Stage08PrefabController, StagePrefabController, t) {
  using S = Stage08PrefabController;
  t.Field("cinderellaAnimator", &S::cinderellaAnimator);
  t.Field("princeToCinderellaAnimator", &S::princeToCinderellaAnimator);
  t.Field("cinderellaHeartAnimator", &S::cinderellaHeartAnimator);
  t.Field("cinderellaHeart2Animator", &S::cinderellaHeart2Animator);
  t.Field("bokuHideRoomAnimator", &S::bokuHideRoomAnimator);
  t.Field("bokuGoAwayAnimator", &S::bokuGoAwayAnimator);
  t.Field("smallRoomImage", &S::smallRoomImage);
  t.Field("cinderella", &S::cinderella);
  t.Field("princeAnimation", &S::princeAnimation);
  t.Field("prince", &S::prince);
  t.Field("heart1", &S::heart1);
  t.Field("heart2", &S::heart2);
  t.Field("window", &S::window);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("bokuGoAway", &S::bokuGoAway);
  t.Field("stageClearFlag", &S::stageClearFlag);
  t.Op("OnclickDoorButton", &S::OnclickDoorButton);
  t.Op("OnClickSmallRoom", &S::OnClickSmallRoom);
  t.Op("OnClickWindow", &S::OnClickWindow);
}

KZ_REGISTER(PrinceController, kz::Component, t) {
  t.Field("prefabController", &PrinceController::prefabController);
  t.Op("ToBadEndGlassShoes", &PrinceController::ToBadEndGlassShoes);
  t.Op("ToBadEndDoorOpen", &PrinceController::ToBadEndDoorOpen);
  t.Op("DoorOpen", &PrinceController::DoorOpen);
}

KZ_REGISTER(DropStage08CinderellaController, DropController, t) {
  t.Field("stage08PrefabController", &DropStage08CinderellaController::stage08PrefabController);
}
