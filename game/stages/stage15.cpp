/*
 * Runs stage 15's mikan basket and its door. Each basket tap takes one mikan, and the last in the
 * list brings Kuzaro to the table and the game over. The door compares the marks on the board's
 * two sides: a matching pair goes through ActiveKuzaroSuccessBoard to boradResult, which ends in a
 * clear or a game over, and any other state gives the usual catch.
 */
#include "game/stages/stage15.h"

#include "game/characters/BokuPrefabController.h"
#include "game/stage/BlockerGuard.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace {

kz::Animator* AnimatorOf(const kz::Ptr<kz::GameObject>& object) {
  return object ? object->GetComponent<kz::Animator>() : nullptr;
}

void PlayOn(const kz::Ptr<kz::GameObject>& object, const char* state) {
  if (kz::Animator* animator = AnimatorOf(object)) animator->Play(state);
}

// The board's marks are read as set on the board, whichever side is turned to the room: the
// side turned away is hidden, but its mark is still painted on it.
bool Marked(const kz::Ptr<kz::GameObject>& mark) { return mark && mark->activeSelf(); }

}  // namespace

void Stage15PrefabController::OnClickLeftBacket() {
  // Counts the entries left after the current one. With three mikans, the first tap takes entry 0
  // with 2 left and the second takes entry 1 with 1 left, both giving an item; the third takes
  // entry 2 with 0 left and starts Kuzaro's ending instead. Once all are hidden, a tap does
  // nothing.
  int countdown = int(mikans.size());
  for (const kz::Ptr<kz::GameObject>& mikan : mikans) {
    --countdown;
    if (!mikan || !mikan->activeInHierarchy()) continue;
    mikan->SetActive(false);
    if (countdown <= 0)
      StartCoroutine(playKuzaroTableAnimator());
    else
      OnClickItem(kMikanItemId);
    return;
  }
}

kz::Routine Stage15PrefabController::playKuzaroTableAnimator() {
  StateThenGameOver ending;
  ending.animator = kuzaroTableImageAnimator.get();
  ending.state = "Table";
  ending.wait = 4;
  co_await PlayStateThenGameOver(ending);
}

void Stage15PrefabController::OnClickDoorBad() {
  Blocker(true);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  // Both marks of a pair are needed: a board with one side blank falls through to the catch.
  if (Marked(backCross) && Marked(frontCircle)) {
    ActiveKuzaroSuccessBoard(true);
  } else if (Marked(backCircle) && Marked(frontCross)) {
    ActiveKuzaroSuccessBoard(false);
  } else {
    StartCoroutine(BadEnd15());
  }
}

// The coroutine started here expects the input to be blocked already, so a caller has to do that
// first, as the door does.
void Stage15PrefabController::ActiveKuzaroSuccessBoard(bool isActive) {
  if (boardSuccess) boardSuccess->SetActive(isActive);
  if (boardFailure) boardFailure->SetActive(!isActive);
  StartCoroutine(boradResult(isActive));
}

kz::Routine Stage15PrefabController::boradResult(bool isSuccess) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);  // the door switched it on
  co_await kz::Wait(1);
  // Refers to the member itself, not a copy, so the controller must outlive the waits below.
  const kz::Ptr<kz::GameObject>& board = isSuccess ? boardSuccess : boardFailure;
  PlayOn(board, "Go");
  co_await kz::Wait(2);
  if (isSuccess) {
    PlayOn(board, "BoardSuccess");
    co_await kz::Wait(2);
    StartCoroutine(SuccessEnd());  // holds the blocker on from here to its dialog
    co_return;
  }
  // The failure takes 9.5 seconds from door to dialog (1 + 2 + 2 + 2 + 2.5); the success reaches
  // SuccessEnd after 5.
  PlayOn(board, "BoardFailure");
  co_await kz::Wait(2);
  PlayOn(board, "KuzaroLeave");
  co_await kz::Wait(2);
  if (badBokuAndKuzaro) {
    badBokuAndKuzaro->SetActive(true);
    PlayOn(badBokuAndKuzaro, "BokuKuzaroAway");
  }
  co_await kz::Wait(2.5);
  ShowGameOverDialog();
}

kz::Routine Stage15PrefabController::SuccessEnd() {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  if (doorClose) doorClose->SetActive(false);
  if (doorOpen) doorOpen->SetActive(true);
  kz::Ptr<BokuPrefabController> walker;
  if (boku) {
    boku->SetActive(true);
    walker = boku->GetComponent<BokuPrefabController>();
  }
  // With no Boku to walk out, the clear dialog comes at once.
  if (walker) co_await walker->PlaySuccess();
  ShowGameClearDialog();
}

kz::Routine Stage15PrefabController::BadEnd15() {
  CatchEnding ending;  // named: see the note on callbacks in co_await arguments
  ending.parent = kuzaroWrap.get();
  co_await PlayCatchEnding(ending);
}

KZ_REGISTER(Stage15PrefabController, StagePrefabController, t) {
  using S = Stage15PrefabController;
  t.Field("mikans", &S::mikans);
  t.Field("kuzaroTableImageAnimator", &S::kuzaroTableImageAnimator);
  t.Field("boardSuccess", &S::boardSuccess);
  t.Field("boardFailure", &S::boardFailure);
  t.Field("kuzaroWrap", &S::kuzaroWrap);
  t.Field("backCircle", &S::backCircle);
  t.Field("backCross", &S::backCross);
  t.Field("frontCircle", &S::frontCircle);
  t.Field("frontCross", &S::frontCross);
  t.Op("OnClickLeftBacket", &S::OnClickLeftBacket);
  t.Op("OnClickDoorBad", &S::OnClickDoorBad);
  t.Op("ActiveKuzaroSuccessBoard", &S::ActiveKuzaroSuccessBoard);
}
