// Pictures declaring a size no screen needs are refused when they load, before anything lays
// them out or rasterises them.
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace {
class PictureLimitsTest : public kztest::EngineTest {
 protected:
  PictureLimitsTest() : EngineTest("platform/pictures") {}
};
}  // namespace

TEST_F(PictureLimitsTest, APictureLargerThanTheLimitIsRefusedWithALogLine) {
  EXPECT_EQ(kz::Resources::Load<kz::Sprite>("Sprite/huge"), nullptr);
  EXPECT_TRUE(log.Contains("is 50000 x 300; pictures larger than 4096 a side are refused"));
  EXPECT_EQ(kz::Resources::Load<kz::Sprite>("Sprite/million"), nullptr);
  auto widest = kz::Resources::Load<kz::Sprite>("Sprite/widest");
  ASSERT_TRUE(widest);
  EXPECT_EQ(widest->width, 4096);
}
