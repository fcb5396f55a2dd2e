#pragma once
// Stage 16: the sun in the balcony sky, the kitchen's oven mitten, a little cloud caught on the
// washing line, the microwave Kuzaro hides in, and the hall's empty lamp shade by the front door
// (the drop zone). Boku catches the sun in the mitten (bare-handed he burns his fingers) and hangs
// it in the lamp shade: at the door Kuzaro is dazzled and runs (clear). Without it the door is
// the catch, or with the cloud hung up, Kuzaro's big puff that blows Boku away. The microwave,
// started or poked, lets Kuzaro out.
#include "game/stage/StageItemDropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class Stage16PrefabController : public StagePrefabController {
 public:
  static constexpr int kSunItemId = 58;
  static constexpr int kCloudItemId = 59;
  static constexpr int kMitonItemId = 60;

  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> kuzaroMicrowave;  // "Burn", "NoBurn"
  kz::Ptr<kz::GameObject> bokuMiton;        // "SunCatch"
  kz::Ptr<kz::GameObject> bokuNoMiton;      // "SunCatchBurn"
  kz::Ptr<kz::GameObject> microwaveClose;
  kz::Ptr<kz::GameObject> microwaveOpen;
  kz::Ptr<kz::GameObject> sun;    // hung in the lamp shade
  kz::Ptr<kz::GameObject> cloud;  // hung in the lamp shade
  kz::Ptr<kz::GameObject> centerHanger;

  bool isSun = false;
  bool isCloud = false;

  void OnClickDoor();
  kz::Routine OnDropSun();
  kz::Routine OnDropCloud();
  void OnClickMicrowave();
  void OnClickMicrowaveInKuzaro();
  void OnClickSun();

 protected:
  void CallbackMoveRoom(int room) override;

 private:
  kz::Routine SuccessEnd();
  kz::Routine BadEnd16();
  void showGameOver();
  kz::Routine PlaySunMiton();
  kz::Routine PlaySunNoMiton();
  kz::Routine PlayKuzaroBurn();
  kz::Routine PlayKuzaroNoBurn();
};

// The lamp shade: takes the sun (58) and the cloud (59).
class Stage16ItemDropController : public StageItemDropController {
 public:
  kz::Ptr<Stage16PrefabController> stage16PrefabController;

 protected:
  void Dispatch(int itemId) override;
};

// On Boku's sun-catching figure: the catch's animation event takes the sun out of the sky.
class Stage16BokuSunController : public kz::Component {
 public:
  kz::Ptr<kz::GameObject> sun;
  void OnCatchSunFromAnimator();
};
