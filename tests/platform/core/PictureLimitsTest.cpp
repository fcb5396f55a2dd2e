// Pictures declaring a size no screen needs are refused when they load, before anything lays
// them out or rasterises them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

namespace {
// SVG sides that are no size at all: far beyond any int, or not numbers. Such a picture is
// refused as unreadable (and the float is never converted to an int).
class PictureSidesTest : public kztest::EngineTest {
 protected:
  PictureSidesTest() : EngineTest(Folder().string()) {}
  static std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("kuzaro-picture-sides-" + std::to_string(::getpid()));
  }
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(Folder() / "Resources" / "Sprite");
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(Folder());
  }
  std::shared_ptr<kz::Sprite> Load(const std::string& attributes) {
    std::ofstream(Folder() / "Resources" / "Sprite" / "side.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << attributes << "><rect width=\"1\" height=\"1\"/></svg>";
    kz::Resources::ClearCache();
    return kz::Resources::Load<kz::Sprite>("Sprite/side");
  }
};
}  // namespace

TEST_F(PictureSidesTest, SidesBeyondAnyIntOrNotNumbersAreRefusedAsUnreadable) {
  for (const char* attributes : {R"(width="1e30" height="10")", R"(width="10" height="3.4e38")",
                                 R"(width="nan" height="nan")", R"(width="inf" height="5")",
                                 R"(viewBox="0 0 1e30 5")", R"(viewBox="0 0 5 -1e30")"}) {
    SCOPED_TRACE(attributes);
    log.Clear();
    EXPECT_EQ(Load(attributes), nullptr);
    EXPECT_TRUE(log.Contains("Unreadable image"));
  }
}

TEST_F(PictureSidesTest, UnusableWidthAndHeightFallBackToTheViewBox) {
  auto sprite = Load(R"(width="1e30" height="1e30" viewBox="0 0 64.4 32.5")");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 64);
  EXPECT_EQ(sprite->height, 33);
  auto large = Load(R"(width="5000.4" height="20")");  // a size, though too large: the limit says so
  EXPECT_EQ(large, nullptr);
  EXPECT_TRUE(log.Contains("is 5000 x 20; pictures larger than 4096 a side are refused"));
}
