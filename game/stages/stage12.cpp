/*
 * Keeps the garden's ring of panels endless, records the things put into the pictures and plays
 * the two endings. Each picture compares a drop with its own successItemId and enters a match in
 * SuccessItemIds, the list all pictures share through the stage controller; the fifth entry shows
 * the wrench. A wrong thing leads to the crow and the game over, the escape zone to the clear.
 */
#include "game/stages/stage12.h"

#include <algorithm>

#include "game/characters/BokuPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/sound/AudioManager.h"
#include "game/sound/AudioStageEnums.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/ItemPrefabController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

namespace {
// Has to match the spacing of the panels too, or a moved panel would leave a gap or overlap its
// neighbour.
constexpr float kRoomWidth = 1080;  // the stage scene's slide

void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

// Takes the panel at one end and sets it just past the other. With panels at -1080, 0 and 1080,
// MOVE_RIGHT moves the one at -1080 to 2160, and MOVE_LEFT moves the one at 1080 to -2160. Any
// other value moves nothing.
void Stage12PrefabController::InfiniteScrollRoom(int move) {
  int maxIndex = -1, minIndex = -1;
  float maxX = 0, minX = 0;
  for (int i = 0; i < static_cast<int>(rooms.size()); ++i) {
    if (!rooms[i]) continue;
    const float x = rooms[i]->transform().localPosition.x;
    if (maxIndex < 0 || x >= maxX) maxX = x, maxIndex = i;  // a later room wins a tie
    if (minIndex < 0 || x <= minX) minX = x, minIndex = i;
  }
  // The list is empty or holds only empty pointers; past this point both indexes are valid.
  if (maxIndex < 0) return;
  if (move == MOVE_RIGHT) {
    rooms[minIndex]->transform().localPosition = {maxX + kRoomWidth, 0, 0};
  } else if (move == MOVE_LEFT) {
    rooms[maxIndex]->transform().localPosition = {minX - kRoomWidth, 0, 0};
  }
}

void Stage12PrefabController::OnClickEscapeZone() { StartCoroutine(playSuccessAnimation()); }

kz::Routine Stage12PrefabController::playSuccessAnimation() {
  BlockerGuard blocker;
  kz::Ptr<BokuPrefabController> bokuController;
  if (boku) {
    boku->SetActive(true);
    bokuController = boku->GetComponent<BokuPrefabController>();
  }
  if (bokuController) co_await bokuController->PlayFenchAway();
  SetShown(boku, false);
  co_await kz::Wait(0.5);
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioStageEnums::Common, AudioCommonEnums::DoorOpen);
  SetShown(doorClose, false);
  SetShown(doorOpen, true);
  kz::Ptr<KuzaroPrefabController> kuzaro = CreateKuzaro(kuzaroTemplate, centerRoom.get());
  co_await kz::Wait(1);
  if (kuzaro) co_await kuzaro->PlayLeave();
  co_await kz::Wait(1);
  ShowGameClearDialog();
}

void DropStage12PictureController::OnDrop(kz::PointerEventData& eventData) {
  ItemPrefabController* item = DroppedItem(eventData);
  if (!item || ActionIndexOf(item->itemId) < 0) {
    Blocker(false);
    return;
  }
  // Copied first, so that nothing below reads the item after the base class has handled the drop.
  const int itemId = item->itemId;
  DropController::OnDrop(eventData);
  if (itemId != successItemId) {
    StartCoroutine(showAnimation());
    return;
  }
  SetShown(collider, true);
  if (stage12PrefabController) {
    std::vector<int>& placed = stage12PrefabController->SuccessItemIds;
    // The search keeps a repeated thing from counting twice: with four placed, a repeat leaves
    // four and only a new one makes five.
    if (std::find(placed.begin(), placed.end(), successItemId) == placed.end()) placed.push_back(successItemId);
    // The wrench shown is this picture's own field, so each picture needs it set: any of them can
    // be the fifth.
    if (placed.size() == 5) SetShown(wrench, true);
  }
  Blocker(false);
}

kz::Routine DropStage12PictureController::showAnimation() {
  BlockerGuard blocker;
  SetShown(perchCrow, false);
  SetShown(bokuSquat, true);
  if (crowAnimator) crowAnimator->Play("Attack");
  co_await kz::Wait(2);
  if (stage12PrefabController) stage12PrefabController->ShowGameOver();
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop();
  if (crowAnimator) crowAnimator->gameObject()->SetActive(false);
}

KZ_REGISTER(Stage12PrefabController, StagePrefabController, t) {
  using S = Stage12PrefabController;
  t.Field("rooms", &S::rooms);
  t.Field("SuccessItemIds", &S::SuccessItemIds);
  t.Op("InfiniteScrollRoom", &S::InfiniteScrollRoom);
  t.Op("OnClickEscapeZone", &S::OnClickEscapeZone);
}

KZ_REGISTER(DropStage12PictureController, DropController, t) {
  using S = DropStage12PictureController;
  t.Field("stage12PrefabController", &S::stage12PrefabController);
  t.Field("successItemId", &S::successItemId);
  t.Field("crowAnimator", &S::crowAnimator);
  t.Field("perchCrow", &S::perchCrow);
  t.Field("bokuSquat", &S::bokuSquat);
  t.Field("collider", &S::collider);
  t.Field("wrench", &S::wrench);
}
