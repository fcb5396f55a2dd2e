#pragma once
// Stage 9: the carpet. Laid in the hall, Boku crawls under it and its animation sets the stage's
// flag (KuzaroCarpetAnimation). The door with the flag: Kuzaro looks and leaves, Boku comes out
// from under the carpet (clear). Without it: if Boku's standing picture still shows him (any
// sprite but "UIMask"), Kuzaro's clothes sequence finds him among the coats; otherwise the
// standard catch. The brother, woken, ends the stage; Kuzaro crouching behind the laundry, his
// laundry taken down piece by piece, gets up at the third and goes for Boku.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
class Image;
}  // namespace kz

class BokuPrefabController;
class KuzaroPrefabController;

enum class LaundryStep { Step1 = 0, Step2 = 1, Step3 = 2 };

class Stage09PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::GameObject> angryBrother;
  kz::Ptr<kz::GameObject> scaredBoku;
  kz::Ptr<kz::Animator> angryBrotherAnimator;  // "Angry"
  kz::Ptr<BokuPrefabController> bokuPrefabController;
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::Image> bokuStandingImage;
  kz::Ptr<kz::Animator> kuzaroLaundryAnimator;  // "StandUp", "Away"
  kz::Ptr<kz::GameObject> laundry01;
  kz::Ptr<kz::GameObject> laundry02;
  kz::Ptr<kz::GameObject> laundry03;

  bool IsSuccessFlg = false;  // set by the carpet's animation
  LaundryStep laundryStep = LaundryStep::Step1;

  void OnClickAngryBrother();
  void OnClickKuzaroLaundry();
  void OnClickDoorOpen();

  // Whether the door should end in the clothes bad end: never with the flag; otherwise when
  // Boku's standing picture shows anything but "UIMask" (no picture counts as not "UIMask").
  bool checkClothBad(bool isSuccess) const;

 private:
  kz::Routine ShowAngryBrother();
  kz::Routine landryBadEnd();
  kz::Routine StageFinish(bool isSuccess, bool isClothBad);
  kz::Routine clothBadEnd(KuzaroPrefabController* kuzaroPrefabController);
};

// On the carpet: its animation calls StageClear when Boku is under it.
class KuzaroCarpetAnimation : public kz::Component {
 public:
  kz::Ptr<Stage09PrefabController> stage09PrefabController;

  void StageClear();
};
