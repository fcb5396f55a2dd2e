#pragma once
// Components that exist only in the test binary, for the fixture templates.
#include <string>
#include <vector>

#include "game/stage/StagePrefabController.h"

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
