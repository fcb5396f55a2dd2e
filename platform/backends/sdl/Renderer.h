#pragma once
// Draws the open scenes' canvases (kz::CollectDrawList) with an SDL renderer. The window and
// the headless front end share it, so a screenshot shows exactly what a player sees.
//
// Sharpness: SVG sprites are rasterised at their native size times the pixels one layout unit
// takes on the output, and text is laid out at that pixel size too; each is cached per size.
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

class Renderer {
 public:
  // `renderer` stays the caller's; it must outlive this object.
  Renderer(SDL_Renderer* renderer, std::string fontPath);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The whole simulated screen fitted into the output: black outside the camera's viewport,
  // the camera's background colour inside, then every graphic clipped to the viewport.
  void DrawScreen(int outW, int outH);
  // The viewport alone stretched over the whole output (the runner's 640 x 1136 frames).
  void DrawViewport(int outW, int outH);

  // Cached textures and their bytes (tests and the log).
  size_t cachedTextures() const;
  size_t cachedBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kz::sdl
