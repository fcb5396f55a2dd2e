#pragma once
// Stage 14: the tree stump. A tall shelf in three parts with a music box on top, two masks on the
// wall, the brother by his desk, the door. The saw and the log make a stump (75); set by the door
// it holds the Kuzaro who comes in: he stands and stares at it while Boku slips out (clear).
// Tapping the shelf's top lets out the Kuzaro hiding in it; a mask brings out its mask man; a tap
// on the brother makes him angry; the door without the stump is the usual catch.
#include "game/stage/StagePrefabController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class KuzaroPrefabController;

class Stage14PrefabController : public StagePrefabController {
 public:
  static constexpr int kStumpItemId = 75;

  kz::Ptr<kz::GameObject> trapStumpImage;            // shown: the stump is in place
  kz::Ptr<KuzaroPrefabController> kuzaroPrefabController;  // placed, hidden until the clear
  kz::Ptr<kz::GameObject> kuzaroShelfTop;            // "Move"
  kz::Ptr<kz::GameObject> kuzaroShelfTop2;           // "Move2"
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> brother;                   // "Angry"
  kz::Ptr<kz::GameObject> shelfTopOpen;
  kz::Ptr<kz::GameObject> shelfTopClose;
  kz::Ptr<kz::GameObject> shelfMiddleOpen;
  kz::Ptr<kz::GameObject> shelfMiddleClose;
  kz::Ptr<kz::GameObject> shelfBottomOpen;
  kz::Ptr<kz::GameObject> shelfBottomClose;
  kz::Ptr<kz::GameObject> musicBox;

  void OnClickDoor();
  void OnClickDoorBad();
  void OnClickShelfTop();
  void GetMaskToBadend(kz::GameObject* maskStandingObject);
  void OnClickBrotherAngry();
  void CallbackCombineItems() override;

 private:
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine BadEnd();
  void openShelfDoor();
  kz::Routine moveShelfTopAnimation();
  kz::Routine ShowStageGameOver(kz::Ptr<kz::GameObject> maskStandingObject);
  kz::Routine PlayAngry();
};

// The music box's dancer: holds the input while the tune plays.
class Stage14MusicBoxController : public kz::Component {
 public:
  void OnEnable() override;
  void MusicStart();
  void MusicEnd();
};

// The stump by the door: holds the input from the moment it shows; the reaction that shows it
// lets go at its end.
class Stage14TrapImageController : public kz::Component {
 public:
  void OnEnable() override;
};
