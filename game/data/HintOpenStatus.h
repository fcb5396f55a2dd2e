#pragma once
// The opened-hint list stored under "HintOpen": one entry per stage, in the order in which the
// stages first had a hint opened. Text form (compact, members in this order):
//   {"hintOpenStatusList":[{"stageId":0,"stageOpenIndex":1},{"stageId":7,"stageOpenIndex":2}]}
#include <optional>
#include <string>
#include <vector>

struct HintOpenStatus {
  int stageId = 0;         // zero-based stage index (stage id - 1)
  int stageOpenIndex = 0;  // how many of the stage's hints are open (1-3)
  bool operator==(const HintOpenStatus&) const = default;
};

struct HintOpenStatusList {
  std::vector<HintOpenStatus> hintOpenStatusList;

  std::string ToJson() const;
  // None for empty text; a malformed text is logged and reads as none too.
  static std::optional<HintOpenStatusList> FromJson(const std::string& text);
};
