#pragma once
// Components that exist only in the test binary, for the fixture templates.
#include <string>
#include <vector>

#include "game/stage/StagePrefabController.h"
#include "game/stage/StageSceneController.h"

// A stage controller that records the hooks the stage scene calls.
class HookRecordingStage : public StagePrefabController {
 public:
  static inline std::vector<std::string> calls;
  void InfiniteScrollRoom(int move) { calls.push_back("InfiniteScrollRoom " + std::to_string(move)); }

 protected:
  void TutorialStage() override { calls.push_back("TutorialStage"); }
  void CallbackCombineItems() override { calls.push_back("CallbackCombineItems"); }
  void CallbackMoveRoom(int room) override { calls.push_back("CallbackMoveRoom " + std::to_string(room)); }
};

#include "game/stage/StageItemDropController.h"
#include "platform/time/Routine.h"

// A stage controller that opens the base's sequence helpers to the tests.
class PiecesTestStage : public StagePrefabController {
 public:
  using StagePrefabController::BokuLeavesEnding;
  using StagePrefabController::CatchEnding;
  using StagePrefabController::PlayBokuLeavesEnding;
  using StagePrefabController::PlayCatchEnding;
  using StagePrefabController::PlayStateThenGameOver;
  using StagePrefabController::StateThenGameOver;
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> bokuBoots;
  kz::Ptr<kz::GameObject> badBokuAndKuzaroObject() const { return badBokuAndKuzaro; }
};

// A stage-item drop zone that records what it is handed and what the inventory held then.
class RecordingItemDropZone : public StageItemDropController {
 public:
  struct Call {
    int itemId;
    bool itemStillHeld;  // whether the dropped item was still in the inventory at the dispatch
  };
  static inline std::vector<Call> calls;
  static inline std::vector<int> listed = {30, 40};  // the ids Dispatch acts on

 protected:
  RecordingItemDropZone() = default;
  explicit RecordingItemDropZone(RemoveItem order) : StageItemDropController(order) {}
  void Dispatch(int itemId) override;
};

class RecordingItemDropZoneAfter : public RecordingItemDropZone {
 public:
  RecordingItemDropZoneAfter() : RecordingItemDropZone(RemoveItem::AfterDispatch) {}
};
class RecordingItemDropZoneBefore : public RecordingItemDropZone {
 public:
  RecordingItemDropZoneBefore() = default;
};
