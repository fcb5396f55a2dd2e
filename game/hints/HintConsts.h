#pragma once
// The hint ids of every stage (keys of the string tables), by zero-based stage index.
#include <string>
#include <vector>

class HintConsts {
 public:
  // The twenty lists in stage order, built on first use.
  static const std::vector<std::vector<std::string>>& StageHintList();
  // The list of the stage at zero-based index `stageId` (stage id - 1); empty (and logged)
  // for an index outside 0-19.
  static const std::vector<std::string>& GetStageHint(int stageId);
};
