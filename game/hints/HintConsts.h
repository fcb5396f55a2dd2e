#pragma once
// The hint ids of every stage (keys of the string tables), by zero-based stage index.
#include <string>
#include <vector>

class HintConsts {
 public:
  // What the hint dialog says for a stage without hints (the practice room).
  static constexpr const char* NoHintsText = "HINT_NO_HINTS";
  // The twenty lists in stage order, built on first use.
  static const std::vector<std::vector<std::string>>& StageHintList();
  // The list of the stage at zero-based index `stageId` (stage id - 1); empty (and logged)
  // for an index outside 0-19.
  static const std::vector<std::string>& GetStageHint(int stageId);
};
