#pragma once
// Stage 15: mikans in a basket on the kotatsu, Kuzaro's two-sided board by the front door, and
// his rule drawn on the wall. The door lets the board decide: a cross on the back with a circle
// on the front and Kuzaro reads "not home" and goes off (clear); a circle on the back with a
// cross on the front and he leaves, only to come back with Boku under his arm; anything else and
// he simply catches Boku. Taking the basket's last mikan brings Kuzaro to the table.
#include <vector>

#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class Stage15PrefabController : public StagePrefabController {
 public:
  static constexpr int kMikanItemId = 5;

  std::vector<kz::Ptr<kz::GameObject>> mikans;
  kz::Ptr<kz::Animator> kuzaroTableImageAnimator;
  kz::Ptr<kz::GameObject> boardSuccess;
  kz::Ptr<kz::GameObject> boardFailure;
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> backCircle;
  kz::Ptr<kz::GameObject> backCross;
  kz::Ptr<kz::GameObject> frontCircle;
  kz::Ptr<kz::GameObject> frontCross;

  void OnClickLeftBacket();
  void OnClickDoorBad();
  void ActiveKuzaroSuccessBoard(bool isActive);

 private:
  kz::Routine playKuzaroTableAnimator();
  kz::Routine boradResult(bool isSuccess);
  kz::Routine SuccessEnd();
  kz::Routine BadEnd15();
};
