/*
 * Runs the stage's two puzzles, the window of the right room and the front door, as tap handlers
 * that start timed routines. The first window tap leads through OpenWindow to showWindowMagician,
 * which searches the bag for the pendant and either makes the window tappable or ends in game
 * over. The door tap reads the drop zone's flag and passes it to StageFinish, which plays the
 * clear or starts BadEnd. Both sequences switch the blocker on before their first wait, so that
 * taps cannot cut into them.
 */
#include "game/stages/stage06.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/scenes/TweenHelper.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/WindowController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
void SetShown(kz::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

kz::GameObject* ObjectOf(const kz::Ptr<kz::Animator>& animator) { return animator ? animator->gameObject() : nullptr; }

// The object is made active before Play, so the state starts on an object that is already showing.
// Without an animator nothing happens and the calling sequence goes on.
void ShowAndPlay(const kz::Ptr<kz::Animator>& animator, const char* state) {
  if (!animator) return;
  animator->gameObject()->SetActive(true);
  animator->Play(state);
}
}  // namespace

void Stage06PrefabController::HideMagician() {
  SetShown(ObjectOf(magicEffectLeftRoomAnimator), false);
  SetShown(windowMagicion.get(), false);
  SetShown(ObjectOf(bokuPendant), false);
}

void Stage06PrefabController::OnClickDoorButtonForMagician() {
  Blocker(true);
  HideMagician();
  // Read once, at the tap: a change of the flag while StageFinish waits no longer alters the
  // outcome. No drop zone counts as failure.
  const bool flag = dropController && dropController->IsSuccessFlg;
  kz::Debug::Log(flag ? "True" : "False");
  SetShown(doorClose.get(), false);
  SetShown(doorOpen.get(), true);
  StartCoroutine(StageFinish(flag));
}

void Stage06PrefabController::OnClickRightWindow() { StartCoroutine(OpenWindow()); }

void Stage06PrefabController::OnClickWindowMagician(int itemId) {
  HideMagician();
  OnClickItem(itemId);
}

kz::Routine Stage06PrefabController::OpenWindow() {
  // Leaves before the blocker goes on, since a repeated tap would otherwise switch it on with no
  // sequence following to switch it off. No co_await stands between this test and the setting of
  // the flag, so two taps cannot both get through.
  if (isOneClickWindow) co_return;
  Blocker(true);
  if (windowController) {
    kz::GameObject* window = windowController->gameObject();
    const kz::Vector3 p = window->transform().localPosition;
    // The target is relative to where the window stands: from x = 300 it slides to 300 - 250 = 50.
    // A second run would push it another 250, which the one-click flag prevents.
    TweenHelper::MoveTo(window, {p.x - kWindowSlide, p.y, 0}, 0.8f);
  }
  isOneClickWindow = true;
  StartCoroutine(showWindowMagician());
}

kz::Routine Stage06PrefabController::showWindowMagician() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the window switched it on
  bool hasPendant = false;
  if (stageSceneController)
    for (auto& entry : stageSceneController->UserItems) {
      if (!entry) continue;  // used up
      auto* item = entry->GetComponent<ItemPrefabController>();
      if (item && item->itemId == kPendantItemId) {
        hasPendant = true;
        break;
      }
    }
  if (hasPendant) {
    ShowAndPlay(magicEffectLeftRoomAnimator, "MagicEffectRight");
    ShowAndPlay(bokuPendant, "BokuPendant");
    // Set before the wait, but the blocker still holds taps back until the pendant has had its
    // second.
    if (windowImage) windowImage->raycastTarget = true;
    co_await kz::Wait(1);
    Blocker(false);
    co_return;
  }
  SetShown(bokuSquat.get(), true);
  co_await kz::Wait(0.5);
  ShowAndPlay(magicEffectLeftRoomAnimator, "MagicEffectRight");
  co_await kz::Wait(2);
  if (stageSceneController) stageSceneController->ShowGameOverDialog();
  SetShown(ObjectOf(magicEffectLeftRoomAnimator), false);
  Blocker(false);
  co_await kz::NextFrame();
}

kz::Routine Stage06PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  co_await kz::Wait(1);
  if (!isSuccess) {
    StartCoroutine(BadEnd(kuzaro ? kuzaro->gameObject() : nullptr, kuzaro.get()));
    co_await kz::NextFrame();
    co_return;
  }
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  // Looking is awaited, so the sink starts after it. PlaySquat below is only started, so crouching
  // and sinking run together. From y = -100 the sink ends at -300.
  if (kuzaro) co_await kuzaro->PlayLooking();
  if (kuzaro) {
    kz::GameObject* k = kuzaro->gameObject();
    const kz::Vector3 p = k->transform().localPosition;
    TweenHelper::MoveTo(k, {p.x, p.y - kSink, 0}, 0.8f);
    StartCoroutine(kuzaro->PlaySquat());
  }
  co_await kz::Wait(0.5);
  SetShown(magicEffectCenterRoom.get(), true);
  // With the 0.5 above this makes 1.3 from the start of the sink, longer than the 0.8 given to the
  // move, so Kuzaro is down before Boku's success plays.
  co_await kz::Wait(0.8);
  if (bokuController) co_await bokuController->PlaySuccess();
  SetShown(boku.get(), false);
  if (stageSceneController) stageSceneController->ShowGameClearDialog();
  SetShown(magicEffectCenterRoom.get(), false);
  Blocker(false);
  co_await kz::NextFrame();
}

void KuzaroMagicPotController::OnEnable() {
  if (auto* blocker = NoTouchColliderManager::Instance()) blocker->Show(true);
}

void KuzaroMagicPotController::ShowBadEnd() {
  if (prefabController && prefabController->stageSceneController)
    prefabController->stageSceneController->ShowGameOverDialog();
}

KZ_REGISTER(Stage06PrefabController, StagePrefabController, t) {
  using S = Stage06PrefabController;
  t.Field("dropController", &S::dropController);
  t.Field("magicEffectLeftRoomAnimator", &S::magicEffectLeftRoomAnimator);
  t.Field("windowMagicion", &S::windowMagicion);
  t.Field("magicEffectCenterRoom", &S::magicEffectCenterRoom);
  t.Field("bokuSquat", &S::bokuSquat);
  t.Field("bokuPendant", &S::bokuPendant);
  t.Field("windowController", &S::windowController);
  t.Field("windowImage", &S::windowImage);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("isOneClickWindow", &S::isOneClickWindow);
  t.Op("OnClickDoorButtonForMagician", &S::OnClickDoorButtonForMagician);
  t.Op("OnClickRightWindow", &S::OnClickRightWindow);
  t.Op("OnClickWindowMagician", &S::OnClickWindowMagician);
}

KZ_REGISTER(KuzaroMagicPotController, kz::Component, t) {
  t.Field("prefabController", &KuzaroMagicPotController::prefabController);
  t.Op("ShowBadEnd", &KuzaroMagicPotController::ShowBadEnd);
}
