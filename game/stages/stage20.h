#pragma once
// Stage 20: the last morning, a chain of locks. The knife (79) cuts the onion and the first key
// is inside; each key opens the next lock, and behind each lock lies the next key: the kitchen
// cupboard, the refrigerator, the chest's top door, the robot's hatch, the right window where
// the cat sits with a key in its mouth, and the safe with the heart key. The heart key opens the
// front door, and the game goes on to the ending (no clear dialog). A key dropped on the wrong
// lock shows the key lock and is gone; since every key lies behind the lock before it, the keys
// come one at a time and none can reach a lock out of turn.
#include "game/stage/StageItemDropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class Stage20PrefabController : public StagePrefabController {
 public:
  static constexpr int kKnifeItemId = 79;
  static constexpr int kFirstKeyItemId = 80;  // keys 80 ... 85 open the locks 2 ... 7
  static constexpr int kHeartKeyItemId = 86;

  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> onion;
  kz::Ptr<kz::GameObject> onionCut;
  kz::Ptr<kz::GameObject> windowRightOpenImage;
  kz::Ptr<kz::GameObject> windowRightOpenImage2;  // carries a WindowController
  kz::Ptr<kz::GameObject> catKeyImage;            // its animator: "Move"
  kz::Ptr<kz::GameObject> safeboxClose;
  kz::Ptr<kz::GameObject> safeboxOpen;
  kz::Ptr<kz::GameObject> robot;  // its animator: "Move"
  kz::Ptr<kz::GameObject> robotOpen;
  kz::Ptr<kz::GameObject> kitchenCloseImage;
  kz::Ptr<kz::GameObject> kitchenOpenImage;
  kz::Ptr<kz::GameObject> refrigeratorCloseImage;
  kz::Ptr<kz::GameObject> refrigeratorOpenImage;
  kz::Ptr<kz::GameObject> chestTopDoorOpen;
  kz::Ptr<kz::GameObject> chestTopDoorClose;

  int openKeyCount = 0;  // the number of the last GetKey

  void GetKey(int keyNum);
  kz::Routine OpenKey(int keyNum);
  kz::Routine OnDropKey6();
  kz::Routine OnDropKey7();
  kz::Routine OnDropKeyHeart();
  void ShowOnion();
  void OnClickRobot();
  void OnClickDoor();
  void ShowKeyLock();

 private:
  kz::Routine moveRobot();
  // The standard catch; nothing in the stage starts it.
  kz::Routine BadEnd();
};

// A lock's drop zone: each lock (the onion, the door) takes its own key only, so a key dropped on
// another lock goes back to the bar. It hands the id over, then the item goes.
class Stage20ItemDropController : public StageItemDropController {
 public:
  Stage20ItemDropController() : StageItemDropController(RemoveItem::AfterDispatch) {}
  kz::Ptr<Stage20PrefabController> stage20PrefabController;

 protected:
  void Dispatch(int itemId) override;
};
