#pragma once
// The stage icons: item pictures reused, one per stage, indexed by stage id - 1.
#include <array>
#include <string>

class StageImageConsts {
 public:
  static constexpr std::array<const char*, 20> idNames = {
      "item_26", "item_8",  "item_15", "item_1",  "item_34", "item_35", "item_36", "item_39", "item_72", "item_73",
      "item_66", "item_74", "item_88", "item_75", "item_76", "item_91", "item_78", "item_66", "item_77", "item_86"};

  // "Sprite/ItemImage/<icon>" for a zero-based stage index; "" (and a log line) outside 0..19.
  static std::string GetStageImagePath(int index);
};
