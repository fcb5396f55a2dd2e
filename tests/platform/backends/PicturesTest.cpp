// Rasterising pictures into pixels: sizes, colours, the opaque flag the renderer relies on to copy
// without blending, failures, and the background queue the window rasterises on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backends/common/Pictures.h"

using namespace kz::pictures;

namespace {

const std::string kDir = std::string(KUZARO_TEST_FIXTURES) + "/platform/raster/";

TEST(PicturesTest, OpaqueOnlyWhenEveryPixelHasFullAlpha) {
  struct Case {
    const char* file;
    bool opaque;
  } cases[] = {
      {"opaque.svg", true},        // one rectangle filling the whole picture
      {"margin.svg", false},       // the same with a transparent border two units wide
      {"faint.svg", false},        // filling the picture at half opacity
      {"rgb.png", true},           // no alpha channel at all
      {"solid_rgba.png", true},    // an alpha channel, all 255
      {"holes.png", false},        // one transparent pixel in the last corner
  };
  for (auto& c : cases) {
    Raster r = Rasterise(kDir + c.file, 40, 20);
    ASSERT_TRUE(r.ok()) << c.file << ": " << r.error;
    EXPECT_EQ(r.opaque, c.opaque) << c.file;
  }
}

TEST(PicturesTest, SvgIsDrawnAtTheAskedSizeInArgbWords) {
  Raster r = Rasterise(kDir + "opaque.svg", 120, 60);  // three times its own size
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.width, 120);
  EXPECT_EQ(r.height, 60);
  ASSERT_EQ(r.pixels.size(), 120u * 60u);
  EXPECT_EQ(r.pixels[0], 0xFFE05A47u);
  EXPECT_EQ(r.pixels[30 * 120 + 60], 0xFFE05A47u);
  EXPECT_EQ(r.pixels.back(), 0xFFE05A47u);

  Raster m = Rasterise(kDir + "margin.svg", 40, 20);
  ASSERT_TRUE(m.ok()) << m.error;
  EXPECT_EQ(m.pixels[0] >> 24, 0u) << "the border is transparent";
  EXPECT_EQ(m.pixels[10 * 40 + 20], 0xFFE05A47u) << "the middle is filled";
}

TEST(PicturesTest, PngKeepsItsOwnSize) {
  Raster r = Rasterise(kDir + "holes.png", 500, 500);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.width, 6);
  EXPECT_EQ(r.height, 4);
  EXPECT_EQ(r.pixels[0], 0xFF8E5A8Cu);
  EXPECT_EQ(r.pixels[3 * 6 + 5] >> 24, 0u);
  Raster rgb = Rasterise(kDir + "rgb.png", 0, 0);
  ASSERT_TRUE(rgb.ok()) << rgb.error;
  EXPECT_EQ(rgb.pixels[7], 0xFF8E5A8Cu) << "a picture without alpha reads as full alpha";
}

TEST(PicturesTest, UnreadablePicturesComeBackEmptyWithAReason) {
  struct Case {
    std::string file;
    int w, h;
  } cases[] = {
      {kDir + "missing.svg", 10, 10},
      {kDir + "missing.png", 0, 0},
      {kDir + "broken.svg", 10, 10},
      {kDir + "opaque.svg", 0, 10},  // an SVG needs a size to be drawn at
  };
  for (auto& c : cases) {
    Raster r = Rasterise(c.file, c.w, c.h);
    EXPECT_FALSE(r.ok()) << c.file;
    EXPECT_TRUE(r.pixels.empty()) << c.file;
    EXPECT_FALSE(r.opaque) << c.file;
    EXPECT_FALSE(r.error.empty()) << c.file;
  }
}

TEST(PicturesTest, AllOpaqueLooksAtEveryWordsAlpha) {
  const uint32_t solid[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF123456u};
  const uint32_t nearly[] = {0xFF000000u, 0xFEFFFFFFu, 0xFF123456u};
  const uint32_t bright[] = {0x00FFFFFFu};  // white colour, no alpha
  EXPECT_TRUE(AllOpaque(solid, 3));
  EXPECT_FALSE(AllOpaque(nearly, 3));
  EXPECT_TRUE(AllOpaque(nearly, 1)) << "only the first `count` words count";
  EXPECT_FALSE(AllOpaque(bright, 1));
  EXPECT_FALSE(AllOpaque(solid, 0)) << "nothing is not an opaque picture";
  EXPECT_FALSE(AllOpaque(nullptr, 3));
}

TEST(PicturesTest, QueueRasterisesEveryAskedPictureOnceAtItsSize) {
  RasterQueue q;
  const RasterKey a{kDir + "opaque.svg", 80, 40}, b{kDir + "opaque.svg", 20, 10}, c{kDir + "holes.png", 0, 0},
      bad{kDir + "missing.svg", 8, 8};
  for (const RasterKey& k : {a, b, a, bad, b, a}) q.Request(k);
  q.Request(c, false);
  q.Request(c, true);
  EXPECT_TRUE(q.Asked(a));
  EXPECT_FALSE(q.Asked(RasterKey{kDir + "opaque.svg", 81, 40}));
  q.WaitIdle();
  auto done = q.TakeDone();
  std::set<RasterKey> seen;
  for (auto& [key, raster] : done) {
    EXPECT_TRUE(seen.insert(key).second) << key.file << " " << key.width << " rasterised twice";
    if (key == bad) {
      EXPECT_FALSE(raster.ok());
      continue;
    }
    ASSERT_TRUE(raster.ok()) << key.file << ": " << raster.error;
    if (key.width > 0) {
      EXPECT_EQ(raster.width, key.width);
      EXPECT_EQ(raster.height, key.height);
    }
  }
  EXPECT_EQ(seen, (std::set<RasterKey>{a, b, c, bad}));
  EXPECT_TRUE(q.TakeDone().empty()) << "taken once";
  EXPECT_FALSE(q.Asked(a)) << "taken pictures are no longer asked for";
  q.Request(a);  // asked again after being taken: drawn again
  q.WaitIdle();
  auto again = q.TakeDone();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].first, a);
}

}  // namespace
