// What the renderer may leave out and when: opaque layers copied without blending, layers under an
// opaque full-viewport layer not drawn, pictures kept per pixel size, and the window's way of
// rasterising in the background (the previous frame stays until a new picture is ready).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/backends/headless/Offscreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "support/CanvasFixture.h"

using namespace kz;
using kz::headless::Frame;
using kz::headless::Pixel;

namespace {

using kztest::Rgb;
::testing::AssertionResult Near(const Frame& f, int x, int y, Rgb want, int tolerance = 2) {
  return kztest::PixelNear(f, x, y, want, tolerance);
}

const Rgb kSky{0x9E, 0xD8, 0xE8}, kCream{0xFF, 0xF3, 0xD6}, kDark{0x3B, 0x24, 0x18}, kGreen{0x8B, 0xBF, 0x6A},
    kRed{0xE0, 0x5A, 0x47}, kBrown{0x7A, 0x4A, 0x2A};

Rgb Mix(Rgb a, Rgb b) { return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}; }

// Layout points (top-left origin, one pixel per unit in a 640 x 1136 viewport frame) of the scene:
// the cover is cream with a dark band at y 100-300; under it a green square around the centre and
// a black/white/red picture near the bottom; above it a red square at (520, 868).
constexpr int kCentreX = 320, kCentreY = 568;

class RendererLayersTest : public kztest::EngineTest {
 public:
  GameObject* Child(const char* name) { return canvas->transform().Find(name); }

 protected:
  RendererLayersTest() : EngineTest("platform/render") {}
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadNow("Layers"));
    canvas = Find("Canvas");
    ASSERT_TRUE(canvas);
  }
  void TearDown() override {
    Screen::SetSize(640, 1136);
    EngineTest::TearDown();
  }
  std::unique_ptr<headless::OffscreenRenderer> Make(sdl::Rasterising mode) {
    std::string why;
    auto r = headless::OffscreenRenderer::Create("", &why, mode);
    EXPECT_TRUE(r) << why;
    return r;
  }
  GameObject* canvas = nullptr;
};

TEST_F(RendererLayersTest, OpaqueCoverHidesWhatIsUnderItAndNotWhatIsAbove) {
  auto r = Make(sdl::Rasterising::InFrame);
  Frame f = r->RenderViewport(640, 1136);
  EXPECT_TRUE(Near(f, kCentreX, kCentreY, kCream, 0)) << "the green square under the cover";
  EXPECT_TRUE(Near(f, 290, 968, kCream, 0)) << "the picture under the cover";
  EXPECT_TRUE(Near(f, 320, 200, kDark, 0)) << "the cover's own band";
  EXPECT_TRUE(Near(f, 5, 5, kCream, 0)) << "the cover's corner";
  EXPECT_TRUE(Near(f, 520, 868, kRed, 0)) << "the square above the cover";
}

TEST_F(RendererLayersTest, LayersUnderACoverShowWhereverItLetsThemThrough) {
  struct Case {
    const char* what;
    std::function<void(RendererLayersTest&)> change;
    int x, y;
    Rgb want;
  } cases[] = {
      {"cover at half alpha over the green square",
       [](RendererLayersTest& t) { t.Child("Cover")->GetComponent<CanvasGroup>()->alpha = 0.5f; }, kCentreX, kCentreY,
       Mix(kCream, kGreen)},
      {"cover at half alpha over the sky",
       [](RendererLayersTest& t) { t.Child("Cover")->GetComponent<CanvasGroup>()->alpha = 0.5f; }, 30, 1100,
       Mix(kCream, kSky)},
      {"cover moved 40 units right: the strip it left shows the sky",
       [](RendererLayersTest& t) { t.Child("Cover")->transform().localPosition.x = 40; }, 20, kCentreY, kSky},
      {"cover moved 40 units down: the strip it left shows the sky",
       [](RendererLayersTest& t) { t.Child("Cover")->transform().localPosition.y = -40; }, kCentreX, 20, kSky},
      {"cover tinted grey still hides the square",
       [](RendererLayersTest& t) { t.Child("Cover")->GetComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1}; }, kCentreX,
       kCentreY, {0x80, 0x7A, 0x6B}},
      {"a full-screen picture with a hole shows the green square through it",
       [](RendererLayersTest& t) {
         t.Child("Cover")->SetActive(false);
         t.Child("Frame")->SetActive(true);
       },
       kCentreX, kCentreY, kGreen},
      {"a full-screen picture with a hole shows the sky through it",
       [](RendererLayersTest& t) {
         t.Child("Cover")->SetActive(false);
         t.Child("Frame")->SetActive(true);
       },
       210, 410, kSky},
      {"a full-screen picture with a hole is drawn around it",
       [](RendererLayersTest& t) {
         t.Child("Cover")->SetActive(false);
         t.Child("Frame")->SetActive(true);
       },
       100, 100, kCream},
  };
  for (auto& c : cases) {
    TearDown();
    SetUp();
    c.change(*this);
    auto r = Make(sdl::Rasterising::InFrame);
    Frame f = r->RenderViewport(640, 1136);
    EXPECT_TRUE(Near(f, c.x, c.y, c.want)) << c.what;
  }
}

TEST_F(RendererLayersTest, PicturesAreKeptPerPixelSize) {
  Child("Cover")->SetActive(false);
  // One renderer and one output, two scales: the whole screen with bars above and below the
  // camera's viewport, then the viewport stretched over the same output.
  Camera::main()->rect = {0, 0.1f, 1, 0.8f};
  Screen::SetSize(900, 2000);
  auto r = Make(sdl::Rasterising::InFrame);
  Frame first = r->RenderScreen();
  Frame stretched = r->RenderViewport(900, 2000);
  Frame again = r->RenderScreen();
  ASSERT_EQ(first.rgba.size(), again.rgba.size());
  EXPECT_TRUE(first.rgba == again.rgba) << "the picture came back at the other scale's size";
  EXPECT_FALSE(first.rgba == stretched.rgba);
  auto fresh = Make(sdl::Rasterising::InFrame);
  EXPECT_TRUE(fresh->RenderViewport(900, 2000).rgba == stretched.rgba)
      << "the second scale was drawn from the first one's pictures, stretched";
}

TEST_F(RendererLayersTest, BackgroundRasterisingKeepsThePreviousFrameUntilANewPictureIsReady) {
  auto r = Make(sdl::Rasterising::Background);
  Child("Cover")->SetActive(false);
  // Nothing on screen yet: the first frame is drawn at once, without the pictures.
  Frame f = r->RenderViewport(640, 1136);
  EXPECT_FALSE(r->lastFrameHeld());
  EXPECT_TRUE(Near(f, kCentreX, kCentreY, kGreen, 0)) << "solid colours need no picture";
  EXPECT_TRUE(Near(f, 520, 868, kSky, 0)) << "the red square's picture is not ready yet";
  r->WaitForPictures();
  Frame ready = r->RenderViewport(640, 1136);
  EXPECT_FALSE(r->lastFrameHeld());
  EXPECT_TRUE(Near(ready, 520, 868, kRed, 0));
  EXPECT_TRUE(Near(ready, 300, 968, kRed, 0)) << "the halves picture";

  // A new picture shows up while the green square moves: the frame on screen stays as it was.
  Child("Late")->SetActive(true);
  Child("Under")->transform().localPosition.x = -200;
  Engine::Tick();
  ASSERT_GT(Engine::IdleSeconds(), 0) << "nothing in the scene itself asks for frames";
  Frame held = r->RenderViewport(640, 1136);
  EXPECT_TRUE(r->lastFrameHeld());
  EXPECT_TRUE(held.rgba == ready.rgba);
  EXPECT_EQ(Engine::IdleSeconds(), 0) << "a window loop that sleeps while nothing moves must come back for it";
  r->WaitForPictures();
  Frame next = r->RenderViewport(640, 1136);
  EXPECT_FALSE(r->lastFrameHeld());
  Engine::Tick();
  EXPECT_GT(Engine::IdleSeconds(), 0) << "nothing is on its way any more";
  EXPECT_TRUE(Near(next, 120, 868, kBrown, 0)) << "the new picture";
  EXPECT_TRUE(Near(next, 120, kCentreY, kGreen, 0)) << "the square where it went";
  EXPECT_TRUE(Near(next, kCentreX + 60, kCentreY, kSky, 0)) << "and not where it was";
}

TEST_F(RendererLayersTest, PicturesUnderAnOpaqueCoverAreNotRasterised) {
  auto r = Make(sdl::Rasterising::Background);
  r->RenderViewport(640, 1136);
  r->WaitForPictures();
  Frame ready = r->RenderViewport(640, 1136);
  ASSERT_TRUE(Near(ready, 5, 5, kCream, 0)) << "the cover is drawn";
  // A picture nobody has drawn yet appears under the cover, another above it.
  Child("Halves")->GetComponent<Image>()->sprite = Resources::Load<Sprite>("Sprite/plum");
  Engine::Tick();
  Frame under = r->RenderViewport(640, 1136);
  EXPECT_FALSE(r->lastFrameHeld()) << "nothing waits for a picture that cannot show";
  EXPECT_TRUE(under.rgba == ready.rgba);
  Engine::Tick();
  EXPECT_GT(Engine::IdleSeconds(), 0) << "and nothing asks for it";
  Child("Late")->SetActive(true);
  Engine::Tick();
  r->RenderViewport(640, 1136);
  EXPECT_TRUE(r->lastFrameHeld()) << "a new picture above the cover is waited for";
}

TEST_F(RendererLayersTest, BackgroundRasterisingStretchesAnotherSizeRatherThanHoldAResize) {
  Child("Cover")->SetActive(false);
  Camera::main()->rect = {0, 0.1f, 1, 0.8f};
  Screen::SetSize(900, 2000);
  auto r = Make(sdl::Rasterising::Background);
  r->RenderScreen();
  r->WaitForPictures();
  Frame whole = r->RenderScreen();
  ASSERT_FALSE(r->lastFrameHeld());
  // Another scale on the same output: the pictures are there at the old size, drawn stretched.
  Frame stretched = r->RenderViewport(900, 2000);
  EXPECT_FALSE(r->lastFrameHeld());
  EXPECT_FALSE(stretched.rgba == whole.rgba);
  // The red square of the layout point (520, 868), scaled to 900 x 2000.
  EXPECT_TRUE(Near(stretched, 520 * 900 / 640, 868 * 2000 / 1136, kRed, 0));
  r->WaitForPictures();
  Frame exact = r->RenderViewport(900, 2000);
  EXPECT_FALSE(r->lastFrameHeld());
  auto inframe = Make(sdl::Rasterising::InFrame);
  inframe->RenderScreen();
  EXPECT_TRUE(exact.rgba == inframe->RenderViewport(900, 2000).rgba)
      << "once ready, the window's frame is the runner's frame";
}

}  // namespace
