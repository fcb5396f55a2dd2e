#pragma once
// The base of every stage's puzzle controller, on the root of the stage's template. It gives a
// stage the standard ending (open the door; the right item in the trap zone makes Kuzaro go
// down and Boku leave, anything else makes Kuzaro catch Boku), the hooks the stage scene calls
// and the operations a stage ends with. A stage that needs another ending binds its own door
// operation in its template; the base's stay as they are.
//
// How a stage ends: the stage scene's ShowGameClearDialog or ShowGameOverDialog (directly or
// through StageFinish, BadEnd, ShowGameOver, a bad-end drop zone or an item source). Both turn
// the input blocker off; between the player's action and the dialog the stage keeps it on.
#include <memory>
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/time/Routine.h"

class StageSceneController;
class KuzaroPrefabController;

class StagePrefabController : public BaseSceneBehaviour {
 public:
  kz::Ptr<StageSceneController> stageSceneController;
  std::vector<int> combineItemIds;

  // Does not call the base: the stage scene has made sure of the boot scene.
  void Init() override;

  void OnClickItem(int itemId);
  // The standard door: blocker on, decide from the trap zone, open the door, StageFinish.
  void OnclickDoorButton();
  void DoorOpen();
  void ShowGameOver();
  void CombineItems();
  void MoveRoom(int room);

 protected:
  kz::Ptr<kz::GameObject> doorOpen;
  kz::Ptr<kz::GameObject> doorClose;
  kz::Ptr<kz::GameObject> doorWrap;
  kz::Ptr<kz::GameObject> centerRoom;
  std::shared_ptr<kz::Prefab> kuzaroTemplate;
  kz::Ptr<kz::GameObject> boku;
  kz::Ptr<kz::GameObject> badBokuAndKuzaro;
  kz::Ptr<kz::GameObject> trapZone;
  // Set by IsStageClear: the item lying in the trap zone and its id.
  kz::Ptr<kz::GameObject> trapItem;
  int trapItemId = 0;

  // Whether the trap zone holds the success item.
  bool IsStageClear();
  // Blocker on; Kuzaro's catch; the game-over dialog; blocker off. The first argument is not used.
  kz::Routine BadEnd(kz::GameObject* kuzaro, KuzaroPrefabController* kuzaroPrefabController);

  virtual void TutorialStage() {}
  virtual void CallbackCombineItems() {}
  virtual void CallbackMoveRoom(int room) {}

  // Helpers that every stage's sequences use.
  static void Blocker(bool on);
  // Instantiates a Kuzaro template under `parent`, keeping the template's placement, and returns
  // its controller (null, logged, when either is missing).
  static KuzaroPrefabController* CreateKuzaro(const std::shared_ptr<kz::Prefab>& kuzaroPrefab, kz::GameObject* parent);
  // The standard door's success, up to the result: Boku shows, Kuzaro's down sequence, 0.8 s,
  // Boku's success walk, Boku hides.
  kz::Routine PlayPrankSuccess(kz::Ptr<KuzaroPrefabController> kuzaro);

 private:
  friend struct StagePrefabControllerFields;
  int trapSuccessItemId = 0;
  bool isTutorialStage = false;

  kz::Routine StageFinish(bool isSuccess);
};
