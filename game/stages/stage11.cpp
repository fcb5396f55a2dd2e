/*
 * Runs stage 11's cat, sink and front-door sequences as coroutines that hold the input through
 * clips and timed waits. Item 55 leads from the drop zone to DropCatFood, which shows the food
 * and, if the window is open, moves the view and calls OpenWindow. OpenWindow sends the cat in
 * only while the food is showing, so food and window may come in either order. At the door, the
 * state of connyakuDoor picks between the clear and the catch in StageFinish.
 */
#include "game/stages/stage11.h"

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/StageSceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

namespace {
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
// Tests the whole parent chain: an object under a hidden parent counts as not shown, and so does
// an empty pointer.
bool Shown(const kz::Ptr<kz::GameObject>& g) { return g && g->activeInHierarchy(); }
void PlayOn(const kz::Ptr<kz::GameObject>& g, const char* state) {
  if (!g) return;
  if (auto* animator = g->GetComponent<kz::Animator>()) animator->Play(state);
}
}  // namespace

void Stage11PrefabController::OpenWindow() {
  // With no food out nothing follows, so the input has to be given back here.
  if (!Shown(catFood)) {
    Blocker(false);
    return;
  }
  Blocker(true);
  SetShown(catLeft, true);
  StartCoroutine(playCatAnimation());
}

kz::Routine Stage11PrefabController::DropCatFood() {
  SetShown(catFood, true);
  // The food stays out, so a later OpenWindow still finds it and brings the cat.
  if (!Shown(leftRightOpenWindow)) co_return;
  BlockerGuard blocker;
  co_await kz::Wait(0.5);
  if (stageSceneController) stageSceneController->OnClickLeftButton();
  BlockerGuard::Switch(true);  // the move gives the input back; the cat's walk is not over
  co_await kz::Wait(0.5);
  // The food is tested again: had it been hidden in the second since the drop (0.5 + 0.5), no cat
  // would come and the input would return.
  OpenWindow();
}

kz::Routine Stage11PrefabController::playCatAnimation() {
  BlockerGuard blocker;
  PlayOn(catLeft, "Move");
  co_await kz::Wait(1);
  if (stageSceneController) stageSceneController->ToCenterRoom();
  BlockerGuard::Switch(true);
  co_await kz::Wait(0.5);
  SetShown(catCenter, true);
  PlayOn(catCenter, "CenterMove");
  // The cat's clip gives the input back with its AnimationEnd event, before it slips out.
  blocker.HandOver();
}

void Stage11PrefabController::OnClickKitchenButtom() { StartCoroutine(playKuzaroBad()); }

kz::Routine Stage11PrefabController::playKuzaroBad() {
  BlockerGuard blocker;
  PlayOn(kuzaroSink, "Show");
  co_await kz::Wait(3);
  ShowGameOverDialog();
}

void Stage11PrefabController::OnClickDoorOpenKonnyaku() {
  Blocker(true);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  // Read after the door swap, so connyakuDoor must not sit under doorClose: hiding the parent
  // would turn a clear into a catch.
  StartCoroutine(StageFinish(Shown(connyakuDoor)));
}

kz::Routine Stage11PrefabController::StageFinish(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  if (!isSuccess) {
    // No Kuzaro from the clear's template here: the bad end makes its own.
    OnClickDoorBad();
    co_return;
  }
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, kuzaroWrap.get());
  SetShown(doorkonnyaku, false);
  SetShown(doorkonnyakuopen, true);
  // With no Kuzaro the slap is skipped, but the door still changes and the clear still follows.
  if (kuzaro) co_await kuzaro->PlayKonnyaku();
  co_await kz::Wait(1);
  SetShown(badBokuAndKuzaro, false);  // Boku comes out from behind the coats: one Boku, not two
  co_await PlayBokuLeavesEnding();
}

void Stage11PrefabController::OnClickDoorBad() {
  Blocker(true);
  // The door may be shut or ajar at this point; hiding the one that is already hidden changes
  // nothing.
  SetShown(doorLittleOpen, false);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  StartCoroutine(BadEnd());
}

kz::Routine Stage11PrefabController::BadEnd() {
  const CatchEnding ending{.kuzaro = kuzaroOrig, .parent = kuzaroWrap.get()};
  co_await PlayCatchEnding(ending);
}

void Stage11ItemDropController::Dispatch(int itemId) {
  if (!stage11PrefabController) return;
  if (itemId == 55) StartCoroutine(stage11PrefabController->DropCatFood());
}

KZ_REGISTER(Stage11PrefabController, StagePrefabController, t) {
  using S = Stage11PrefabController;
  t.Field("connyakuDoor", &S::connyakuDoor);
  t.Field("doorkonnyaku", &S::doorkonnyaku);
  t.Field("doorkonnyakuopen", &S::doorkonnyakuopen);
  t.Field("doorLittleOpen", &S::doorLittleOpen);
  t.Field("catLeft", &S::catLeft);
  t.Field("catCenter", &S::catCenter);
  t.Field("leftRightOpenWindow", &S::leftRightOpenWindow);
  t.Field("catFood", &S::catFood);
  t.Field("kuzaroSink", &S::kuzaroSink);
  t.Field("kuzaroOrig", &S::kuzaroOrig);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Op("OpenWindow", &S::OpenWindow);
  t.Op("OnClickKitchenButtom", &S::OnClickKitchenButtom);
  t.Op("OnClickDoorOpenKonnyaku", &S::OnClickDoorOpenKonnyaku);
  t.Op("OnClickDoorBad", &S::OnClickDoorBad);
}

KZ_REGISTER(Stage11ItemDropController, StageItemDropController, t) {
  t.Field("stage11PrefabController", &Stage11ItemDropController::stage11PrefabController);
}
