/*
 * Checks the fixed list of hint ids for each of the 20 stages, looked up by zero-based index, with
 * an empty list for an index outside them.
 */
#include "game/hints/HintConsts.h"

#include <gtest/gtest.h>

TEST(HintConsts, EveryStageHasItsFixedList) {
  const std::vector<int> counts = {1, 2, 2, 2, 2, 2, 2, 3, 2, 2, 3, 3, 3, 3, 3, 2, 3, 2, 3, 3};
  ASSERT_EQ(HintConsts::StageHintList().size(), 20u);
  for (int index = 0; index < 20; ++index) {
    const auto& ids = HintConsts::GetStageHint(index);
    // The size is asserted first because the loop below indexes ids up to the expected count.
    ASSERT_EQ(static_cast<int>(ids.size()), counts[index]) << "stage " << index + 1;
    for (int i = 0; i < counts[index]; ++i)
      EXPECT_EQ(ids[i], "HINT_STAGE" + std::to_string(index + 1) + "_" + std::to_string(i));
  }
  EXPECT_EQ(HintConsts::GetStageHint(0), (std::vector<std::string>{"HINT_STAGE1_0"}));
  // Index 7 is stage 8: the id carries the stage number from 1, but the hint number from 0.
  EXPECT_EQ(HintConsts::GetStageHint(7), (std::vector<std::string>{"HINT_STAGE8_0", "HINT_STAGE8_1", "HINT_STAGE8_2"}));
}

TEST(HintConsts, AnIndexOutsideTheStagesHasNoHints) {
  EXPECT_TRUE(HintConsts::GetStageHint(-1).empty());
  EXPECT_TRUE(HintConsts::GetStageHint(20).empty());
  EXPECT_TRUE(HintConsts::GetStageHint(98).empty());
}
