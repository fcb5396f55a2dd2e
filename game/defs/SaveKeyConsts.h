#pragma once
// The six keys of the save facility; read and written only through DataManager.
class SaveKeyConsts {
 public:
  static constexpr const char* CheckOpening = "CheckOpening";  // bool
  static constexpr const char* Localize = "Localize";          // string: "Japanese", "English", "SChinese", "TChinese"
  static constexpr const char* StageId = "StageId";            // int: the stage the stage scene loads next
  static constexpr const char* ClearStageId = "ClearStageId";  // int: highest stage cleared
  static constexpr const char* HintOpen = "HintOpen";          // string: JSON of HintOpenStatusList
  static constexpr const char* Stage01From = "Stage01From";    // string: "StageSelect" or "Method"
};
