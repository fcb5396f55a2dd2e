#pragma once
// Draws the open scenes' canvases (kz::CollectDrawList) with an SDL renderer. The window and
// the headless front end share it, so a screenshot shows exactly what a player sees.
//
// Sharpness: SVG sprites are rasterised at their native size times the pixels one layout unit
// takes on the output, and text is laid out at that pixel size too; each is cached per size, so
// a picture drawn at its native size is copied pixel for pixel.
//
// Speed: a picture found opaque when rasterised is copied without blending at full alpha, and
// whatever lies under an opaque layer covering the whole viewport is not looked up, rasterised
// or drawn. Only what meets the viewport is rasterised. Pictures not drawn for half a second go
// once they pass a few megabytes (at once while a scene's new pictures come in).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace kz {
class Text;
}

namespace kz::sdl {

// Where the simulated screen (kz::Screen) lands on an output of w x h pixels: centred, scaled
// uniformly to fit. out = offset + screen * scale.
struct ScreenPlacement {
  float offsetX = 0, offsetY = 0, scale = 1;
  Vector2 ToScreen(Vector2 out) const { return {(out.x - offsetX) / scale, (out.y - offsetY) / scale}; }
};
ScreenPlacement FitScreen(int outW, int outH);

// The font to use: the FONT_PATH setting, else Debian's WenQuanYi Micro Hei.
std::string DefaultFontPath();
// False (with a message) when the font file is missing or not a font SDL_ttf can open.
// Needs TTF_Init to have run (Renderer's constructor does it; so does FontLibrary).
bool CheckFont(const std::string& path, std::string& error);

// Keeps SDL_ttf initialised while alive (reference-counted).
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
};

// A label laid out as the renderer lays it out, one pixel to a layout unit: what content
// checks use to see that a text fits its box.
struct LabelLayout {
  int fontSize = 0;                // after shrinking (Text::minFontSize)
  std::vector<std::string> lines;
  int width = 0, height = 0;       // the block of lines, outline included
  int boxWidth = 0, boxHeight = 0; // the rectangle less its padding
  bool fits = false;               // the block lies inside the padded rectangle
};

class TextMeasure {
 public:
  explicit TextMeasure(std::string fontPath = DefaultFontPath());
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  bool ok() const;  // the font opened
  LabelLayout LayOut(const Text& label, float width, float height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// When pictures become pixels.
//  Background (the window): on a worker thread, ahead of need. A frame that needs a picture no
//   size of which is ready leaves the previous frame on screen instead (for at most a third of a
//   second, then it is drawn without it); one with the picture at another size (a resize) draws
//   that one stretched. No frame waits for a large SVG.
//  InFrame (the headless runner): in the frame that first draws them, so the same script gives
//   the same frames on every machine.
enum class Rasterising { Background, InFrame };

class Renderer {
 public:
  // `renderer` stays the caller's; it must outlive this object. `targetFormat`: the SDL pixel
  // format of the surface a software renderer without a window draws onto (0: the window's);
  // pictures are kept in its channel order.
  Renderer(SDL_Renderer* renderer, std::string fontPath, Rasterising rasterising = Rasterising::Background,
           uint32_t targetFormat = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The whole simulated screen fitted into the output: black outside the camera's viewport,
  // the camera's background colour inside, then every graphic clipped to the viewport.
  void DrawScreen(int outW, int outH);
  // The viewport alone stretched over the whole output (the runner's 640 x 1136 frames).
  void DrawViewport(int outW, int outH);

  // Blocks until every picture asked for so far is rasterised (Background; at once otherwise).
  // The next frame then has them all.
  void WaitForPictures();
  // Whether the last DrawScreen/DrawViewport left the previous frame on the output untouched.
  bool lastFrameHeld() const;

  // Cached textures and their bytes (tests and the log).
  size_t cachedTextures() const;
  size_t cachedBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kz::sdl
