/*
 * Keeps the hint ids of the twenty stages and hands out the list of one stage. Both functions
 * return references to static objects that last for the run, so a caller can read them without a
 * copy. The position in the outer list is the stage index: entry 0 belongs to stage 1.
 */
#include "game/hints/HintConsts.h"

#include "platform/log/Log.h"

const std::vector<std::vector<std::string>>& HintConsts::StageHintList() {
  // A stage has one to three ids, in the order they open; HintDialogController has three rows and
  // would not show a fourth.
  static const std::vector<std::vector<std::string>> list = {
      {"HINT_STAGE1_0"},
      {"HINT_STAGE2_0", "HINT_STAGE2_1"},
      {"HINT_STAGE3_0", "HINT_STAGE3_1"},
      {"HINT_STAGE4_0", "HINT_STAGE4_1"},
      {"HINT_STAGE5_0", "HINT_STAGE5_1"},
      {"HINT_STAGE6_0", "HINT_STAGE6_1"},
      {"HINT_STAGE7_0", "HINT_STAGE7_1"},
      {"HINT_STAGE8_0", "HINT_STAGE8_1", "HINT_STAGE8_2"},
      {"HINT_STAGE9_0", "HINT_STAGE9_1"},
      {"HINT_STAGE10_0", "HINT_STAGE10_1"},
      {"HINT_STAGE11_0", "HINT_STAGE11_1", "HINT_STAGE11_2"},
      {"HINT_STAGE12_0", "HINT_STAGE12_1", "HINT_STAGE12_2"},
      {"HINT_STAGE13_0", "HINT_STAGE13_1", "HINT_STAGE13_2"},
      {"HINT_STAGE14_0", "HINT_STAGE14_1", "HINT_STAGE14_2"},
      {"HINT_STAGE15_0", "HINT_STAGE15_1", "HINT_STAGE15_2"},
      {"HINT_STAGE16_0", "HINT_STAGE16_1"},
      {"HINT_STAGE17_0", "HINT_STAGE17_1", "HINT_STAGE17_2"},
      {"HINT_STAGE18_0", "HINT_STAGE18_1"},
      {"HINT_STAGE19_0", "HINT_STAGE19_1", "HINT_STAGE19_2"},
      {"HINT_STAGE20_0", "HINT_STAGE20_1", "HINT_STAGE20_2"},
  };
  return list;
}

const std::vector<std::string>& HintConsts::GetStageHint(int stageId) {
  // Gives the out-of-range case something lasting to refer to.
  static const std::vector<std::string> none;
  const auto& list = StageHintList();
  if (stageId < 0 || stageId >= static_cast<int>(list.size())) {
    kz::Debug::LogWarning("HintConsts: no hints for stage index " + std::to_string(stageId));
    return none;
  }
  return list[stageId];
}
