#pragma once
// Frames without a display: the window's drawing code on SDL's software renderer over an
// off-screen surface (dummy video driver). Used by the runner's `screenshot` and by tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/Renderer.h"

namespace kz::headless {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A drawn frame, RGBA, rows from the top.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Pixel At(int x, int y) const;
  bool SavePNG(const std::string& file, std::string* error = nullptr) const;
};

class OffscreenRenderer {
 public:
  // Null, with *error set, when SDL cannot start or the font is missing. `fontPath` empty: the default.
  // Pictures are rasterised in the frame (the runner's exact frames) unless `rasterising` says
  // Background, the window's way (tests of it).
  static std::unique_ptr<OffscreenRenderer> Create(const std::string& fontPath, std::string* error,
                                                   sdl::Rasterising rasterising = sdl::Rasterising::InFrame);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // The simulated screen (kz::Screen's size) with its bars, as the window shows it.
  Frame RenderScreen();
  // The camera's viewport alone at w x h (640 x 1136: the layout at one pixel per unit).
  Frame RenderViewport(int w, int h);
  // Background: blocks until the pictures asked for are rasterised; whether the last frame was
  // left as the one before (see sdl::Rasterising).
  void WaitForPictures();
  bool lastFrameHeld() const;

 private:
  OffscreenRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kz::headless
