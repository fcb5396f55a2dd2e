// The headless renderer draws what the window draws: checked at sampled pixels of a small scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backends/headless/Offscreen.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "support/CanvasFixture.h"

using namespace kz;
using kz::headless::Frame;
using kz::headless::Pixel;

namespace {

using kztest::Rgb;
::testing::AssertionResult Near(const Frame& f, int x, int y, Rgb want, int tolerance = 6) {
  return kztest::PixelNear(f, x, y, want, tolerance);
}

// Pixels clearly darker than the cream panel and the sky: ink of a dark label.
int InkIn(const Frame& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Pixel p = f.At(x, y);
      if (p.r + p.g + p.b < 300) ++n;
    }
  return n;
}

const Rgb kSky{0x9E, 0xD8, 0xE8}, kBlack{0, 0, 0}, kRed{0xE0, 0x5A, 0x47}, kGreen{0x8B, 0xBF, 0x6A},
    kOrange{0xF0, 0x8A, 0x4B}, kPlum{0x8E, 0x5A, 0x8C}, kPeach{0xFF, 0xC4, 0x8C}, kBrown{0x7A, 0x4A, 0x2A},
    kCream{0xFF, 0xF3, 0xD6};

class RendererTest : public kztest::EngineTest {
 protected:
  RendererTest() : EngineTest("platform/render") {}
  void SetUp() override {
    EngineTest::SetUp();
    std::string why;
    renderer = headless::OffscreenRenderer::Create("", &why);
    ASSERT_TRUE(renderer) << why;
    ASSERT_TRUE(SceneManager::LoadNow("Render"));
  }
  void TearDown() override {
    renderer.reset();
    Screen::SetSize(640, 1136);
    EngineTest::TearDown();
  }
  // Screen pixel of a canvas point, through the engine's own mapping.
  static std::pair<int, int> At(float cx, float cy) {
    Vector2 s = CanvasToScreen({cx, cy});
    return {int(s.x), int(s.y)};
  }
  std::unique_ptr<headless::OffscreenRenderer> renderer;
};

TEST_F(RendererTest, TallPhoneGetsBlackBarsAboveAndBelowTheCameraViewport) {
  Screen::SetSize(1080, 2340);
  Frame f = renderer->RenderScreen();
  ASSERT_EQ(f.width, 1080);
  ASSERT_EQ(f.height, 2340);
  // Camera rect y = 0.09, height = 0.82: the viewport runs from 210.6 to 2129.4.
  Rect v = ViewportPixels();
  EXPECT_NEAR(v.y, 210.6f, 0.01f);
  EXPECT_NEAR(v.height, 1918.8f, 0.01f);
  for (int x : {0, 540, 1079}) {
    EXPECT_TRUE(Near(f, x, 5, kBlack, 0));
    EXPECT_TRUE(Near(f, x, 205, kBlack, 0));
    EXPECT_TRUE(Near(f, x, 2135, kBlack, 0));
    EXPECT_TRUE(Near(f, x, 2335, kBlack, 0));
  }
  // Inside, the camera's background; an image that lies above the layout does not spill into
  // the bar where it would land.
  EXPECT_TRUE(Near(f, 540, 216, kSky, 0));
  EXPECT_TRUE(Near(f, 540, 2124, kSky, 0));
  auto [sx, sy] = At(0, 650);
  ASSERT_LT(sy, 210);
  EXPECT_TRUE(Near(f, sx, sy, kBlack, 0));
}

TEST_F(RendererTest, ImagesShowTheirColourWhereTheyLie) {
  Screen::SetSize(1080, 2340);
  Frame f = renderer->RenderScreen();
  struct Case {
    const char* what;
    float cx, cy;
    Rgb want;
  } cases[] = {
      {"SVG sprite at its centre", -200, 300, kRed},
      {"SVG sprite near its corner", -200 + 45, 300 - 45, kRed},
      {"just outside the sprite", -200 + 56, 300, kSky},
      {"solid colour image", 200, 300, kGreen},
      {"solid image's edge stays inside its rect", 200 + 55, 300 + 35, kGreen},
      {"outside the solid image", 200, 300 + 45, kSky},
      {"white sprite tinted by its colour", -200, 100, kOrange},
      {"canvas group alpha 0.5 over the sky", 200, 100, {(0x3B + 0x9E) / 2, (0x24 + 0xD8) / 2, (0x18 + 0xE8) / 2}},
      {"rotated 45 degrees: its tip above the unturned square", 0, -100 + 64, kPlum},
      {"rotated 45 degrees: the unturned square's corner is empty", 45, -100 - 45, kSky},
      {"PNG sprite scaled twice", -200 + 45, -100 + 45, kPlum},
      {"beyond the scaled PNG", -200 + 55, -100, kSky},
      {"the later sibling draws over the earlier", 230, -100, kBrown},
      {"the earlier sibling where the later does not reach", 165, -100, kPeach},
      {"the label's panel beside the text", 185, -300, kCream},
  };
  for (auto& c : cases) {
    auto [x, y] = At(c.cx, c.cy);
    EXPECT_TRUE(Near(f, x, y, c.want, 8)) << c.what;
  }
}

TEST_F(RendererTest, JapaneseLabelDrawsInkInsideItsRectOnly) {
  Screen::SetSize(1080, 2340);
  Frame f = renderer->RenderScreen();
  // "こんにちは世界" at 40 units: about 280 units wide, centred in a 400 x 80 panel.
  auto [x0, y0] = At(-140, -300 + 25);
  auto [x1, y1] = At(140, -300 - 25);
  int ink = InkIn(f, x0, y0, x1, y1);
  EXPECT_GT(ink, 2000) << "the label drew no glyphs";
  // Each half of the text has ink: the whole string was drawn, not a box or one glyph.
  EXPECT_GT(InkIn(f, x0, y0, (x0 + x1) / 2, y1), 800);
  EXPECT_GT(InkIn(f, (x0 + x1) / 2, y0, x1, y1), 800);
  auto [px0, py0] = At(160, -300 + 38);
  auto [px1, py1] = At(198, -300 - 38);
  EXPECT_EQ(InkIn(f, px0, py0, px1, py1), 0) << "ink beside the centred text";
}

TEST_F(RendererTest, LongJapaneseTextWrapsAtTheRectWidth) {
  Frame f = renderer->RenderViewport(640, 1136);  // the runner's frame: one pixel per layout unit
  ASSERT_EQ(f.width, 640);
  // "あいうえおかきくけこ" at 36 units in a 200-unit-wide box: five characters per line.
  Vector2 tl = CanvasToLayout({-100, -450 + 60});
  int left = int(tl.x), top = int(tl.y);
  EXPECT_GT(InkIn(f, left, top, left + 200, top + 40), 500) << "first line";
  EXPECT_GT(InkIn(f, left, top + 42, left + 200, top + 82), 500) << "second line";
  EXPECT_EQ(InkIn(f, left + 202, top, left + 236, top + 120), 0) << "nothing runs past the box";
}

TEST_F(RendererTest, OutlinedLabelBreaksLinesAtNewlines) {
  Frame f = renderer->RenderViewport(640, 1136);
  // "上\n下": white glyphs with a dark outline, one per line, in a 160 x 160 box at (220, -450).
  Vector2 tl = CanvasToLayout({220 - 80, -450 + 80});
  int left = int(tl.x), top = int(tl.y);
  auto count = [&](int y0, int y1, bool white) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = left; x < left + 160; ++x) {
        Pixel p = f.At(x, y);
        if (white ? (p.r > 245 && p.g > 245 && p.b > 245) : (p.r + p.g + p.b < 200)) ++n;
      }
    return n;
  };
  for (auto [y0, y1] : {std::pair{top, top + 80}, std::pair{top + 80, top + 160}}) {
    EXPECT_GT(count(y0, y1, true), 150) << "fill in rows " << y0 << "-" << y1;
    EXPECT_GT(count(y0, y1, false), 150) << "outline in rows " << y0 << "-" << y1;
  }
}

TEST_F(RendererTest, ViewportFrameMapsTheLayoutOneToOne) {
  Frame f = renderer->RenderViewport(640, 1136);
  ASSERT_EQ(f.height, 1136);
  // Layout points: origin top-left, y down. Red lies at canvas (-200, 300) -> layout (120, 268).
  EXPECT_TRUE(Near(f, 120, 268, kRed, 0));
  EXPECT_TRUE(Near(f, 120 - 49, 268 - 49, kRed, 0));
  EXPECT_TRUE(Near(f, 120 - 51, 268, kSky, 0));
  EXPECT_TRUE(Near(f, 0, 0, kSky, 0)) << "no bars in a viewport frame";
}

TEST_F(RendererTest, FrameSavesAsPng) {
  Frame f = renderer->RenderViewport(640, 1136);
  auto file = std::filesystem::temp_directory_path() / ("kuzaro-render-" + std::to_string(::getpid()) + ".png");
  std::string why;
  ASSERT_TRUE(f.SavePNG(file.string(), &why)) << why;
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
}

// A label made in code on the free band of the test canvas around (0, 470), 400 x 120.
Text* AddLabel(const std::string& text, int size, TextAnchor alignment) {
  GameObject* g = GameObject::Create("Made", Find("Canvas"));
  g->transform().localPosition = {0, 470, 0};
  g->transform().sizeDelta = {400, 120};
  Text* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  t->color = {0.23f, 0.14f, 0.09f, 1};
  return t;
}

TEST_F(RendererTest, PaddingKeepsTheLinesClearOfTheSides) {
  Text* t = AddLabel("あいうえおかきくけこさしすせそたちつてと", 30, TextAnchor::UpperLeft);
  t->padding = {60, 10};
  Frame f = renderer->RenderViewport(640, 1136);
  Vector2 tl = CanvasToLayout({-200, 470 + 60});
  const int left = int(tl.x), top = int(tl.y);
  EXPECT_EQ(InkIn(f, left, top, left + 58, top + 120), 0) << "ink in the left padding";
  EXPECT_EQ(InkIn(f, left + 342, top, left + 400, top + 120), 0) << "ink in the right padding";
  EXPECT_EQ(InkIn(f, left, top, left + 400, top + 8), 0) << "ink in the top padding";
  // 280 units of room: nine characters a line, so the second and third lines have ink.
  EXPECT_GT(InkIn(f, left + 60, top + 10, left + 340, top + 45), 800);
  EXPECT_GT(InkIn(f, left + 60, top + 45, left + 340, top + 80), 800);
  EXPECT_GT(InkIn(f, left + 60, top + 80, left + 340, top + 115), 200);
}

TEST_F(RendererTest, RuledLineHeightPutsEachLineInItsBand) {
  Text* t = AddLabel("上\n下", 30, TextAnchor::UpperLeft);
  t->lineHeight = 60;
  Frame f = renderer->RenderViewport(640, 1136);
  Vector2 tl = CanvasToLayout({-200, 470 + 60});
  const int left = int(tl.x), top = int(tl.y);
  // Bands 0-60 and 60-120, glyphs in their middles: the rows around the border stay clear.
  EXPECT_GT(InkIn(f, left, top + 12, left + 60, top + 48), 100) << "first band";
  EXPECT_EQ(InkIn(f, left, top + 50, left + 60, top + 70), 0) << "between the bands";
  EXPECT_GT(InkIn(f, left, top + 72, left + 60, top + 108), 100) << "second band";
}

TEST_F(RendererTest, ASmallestSizeShrinksALongTextIntoItsBox) {
  const std::string text = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
  Text* t = AddLabel(text, 40, TextAnchor::MiddleCenter);
  t->gameObject()->transform().sizeDelta = {200, 80};
  Frame spilled = renderer->RenderViewport(640, 1136);
  Vector2 tl = CanvasToLayout({-100, 470 + 40});
  const int left = int(tl.x), top = int(tl.y);
  // At 40 units the text needs six lines of 200: it runs out above and below the box.
  ASSERT_GT(InkIn(spilled, left, top + 84, left + 200, top + 140), 0);
  t->minFontSize = 12;
  Frame fitted = renderer->RenderViewport(640, 1136);
  EXPECT_EQ(InkIn(fitted, left, top - 50, left + 200, top - 2), 0) << "above the box";
  EXPECT_EQ(InkIn(fitted, left, top + 82, left + 200, top + 140), 0) << "below the box";
  EXPECT_GT(InkIn(fitted, left, top, left + 200, top + 80), 1500);
}

TEST_F(RendererTest, MissingFontIsAnErrorNotACrash) {
  std::string why;
  auto r = headless::OffscreenRenderer::Create("/nonexistent/font.ttc", &why);
  EXPECT_FALSE(r);
  EXPECT_NE(why.find("/nonexistent/font.ttc"), std::string::npos) << why;
}

}  // namespace
