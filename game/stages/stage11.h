#pragma once
// Stage 11: Kuzaro waits outside the front door. A cat sits outside the living-room window; cat
// food in its bowl by the door, with the window open, brings it in: it eats, jumps at the door
// handle and leaves the door ajar. Konnyaku hung in the gap slaps Kuzaro in the face when he
// opens it. Opening the door any other way, or poking about at the kitchen sink, ends badly.
#include "game/stage/StageItemDropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Prefab;
}

class Stage11PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::GameObject> connyakuDoor;      // shown: the prank is ready
  kz::Ptr<kz::GameObject> doorkonnyaku;      // the door pulled to over the konnyaku's string
  kz::Ptr<kz::GameObject> doorkonnyakuopen;  // the door opened, the konnyaku swinging
  kz::Ptr<kz::GameObject> doorLittleOpen;    // the door the cat left ajar
  kz::Ptr<kz::GameObject> catLeft;           // "Move"
  kz::Ptr<kz::GameObject> catCenter;         // "CenterMove"
  kz::Ptr<kz::GameObject> leftRightOpenWindow;
  kz::Ptr<kz::GameObject> catFood;
  kz::Ptr<kz::GameObject> kuzaroSink;        // "Show"
  std::shared_ptr<kz::Prefab> kuzaroOrig;
  kz::Ptr<kz::GameObject> kuzaroWrap;

  void OpenWindow();
  kz::Routine DropCatFood();
  void OnClickKitchenButtom();
  void OnClickDoorOpenKonnyaku();
  void OnClickDoorBad();

 private:
  kz::Routine playCatAnimation();
  kz::Routine playKuzaroBad();
  kz::Routine StageFinish(bool isSuccess);
  kz::Routine BadEnd();
};

// The cat's bowl by the door: cat food (55) brings the cat in.
class Stage11ItemDropController : public StageItemDropController {
 public:
  kz::Ptr<Stage11PrefabController> stage11PrefabController;

 protected:
  void Dispatch(int itemId) override;
};
