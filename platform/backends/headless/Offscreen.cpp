/*
 * Draws the engine's screen or viewport into memory with SDL's software renderer and hands the
 * pixels back as a Frame, which can be sampled or saved as a PNG. Create checks the font and
 * starts SDL video. Each render call then readies a target of the wanted size, lets the drawer
 * paint into its surface and copies that surface out. Surface, renderer and drawer are shared
 * state in Impl, kept between frames of the same size.
 */
#include "platform/backends/headless/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/sdl/Renderer.h"
#include "platform/device/Application.h"

namespace kz::headless {

// A point outside the frame gives a default Pixel. Rows are packed at four bytes a pixel, so in a
// frame 10 wide (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Pixel Frame::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool Frame::SavePNG(const std::string& file, std::string* error) const {
  if (width <= 0 || height <= 0) {
    if (error) *error = "empty frame";
    return false;
  }
  // The surface borrows the frame's bytes instead of copying them, so freeing it below leaves rgba
  // intact.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = std::string("cannot write ") + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

struct OffscreenRenderer::Impl {
  std::string fontPath;
  sdl::Rasterising rasterising = sdl::Rasterising::InFrame;
  // Set once SDL video has started, so the destructor doesn't quit a subsystem that a failed
  // Create never brought up.
  bool videoUp = false;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::Renderer> drawer;

  ~Impl() { Release(); if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  void Release() {
    drawer.reset();  // its textures belong to the renderer
    // The renderer goes before the surface it draws into.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }

  // One surface and renderer per size: the texture caches live as long as the size stays.
  bool Target(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    Release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    drawer = std::make_unique<sdl::Renderer>(renderer, fontPath, rasterising, surface->format->format);
    return true;
  }

  Frame Read() {
    Frame f;
    f.width = surface->w;
    f.height = surface->h;
    f.rgba.resize(size_t(f.width) * size_t(f.height) * 4);
    SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may exceed width * 4, while Frame rows have no
    // padding.
    for (int y = 0; y < f.height; ++y)
      std::memcpy(&f.rgba[size_t(y) * f.width * 4], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                  size_t(f.width) * 4);
    SDL_UnlockSurface(surface);
    return f;
  }
};

OffscreenRenderer::OffscreenRenderer() : impl_(std::make_unique<Impl>()) {}
OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const std::string& fontPath, std::string* error,
                                                             sdl::Rasterising rasterising) {
  std::unique_ptr<OffscreenRenderer> o(new OffscreenRenderer());
  o->impl_->rasterising = rasterising;
  o->impl_->fontPath = fontPath.empty() ? sdl::DefaultFontPath() : fontPath;
  std::string why;
  // Checked before SDL starts, so a bad font fails with nothing to shut down.
  if (!sdl::CheckFont(o->impl_->fontPath, why)) {
    if (error) *error = why;
    return nullptr;
  }
  // Never a real display, even when one is there: frames must not depend on the desktop.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL cannot start: ") + SDL_GetError();
    return nullptr;
  }
  o->impl_->videoUp = true;
  return o;
}

Frame OffscreenRenderer::RenderScreen() {
  int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  if (!impl_->Target(w, h)) return {};
  impl_->drawer->DrawScreen(w, h);
  return impl_->Read();
}

Frame OffscreenRenderer::RenderViewport(int w, int h) {
  if (!impl_->Target(w, h)) return {};
  impl_->drawer->DrawViewport(w, h);
  return impl_->Read();
}

// Does nothing before the first render, since Target creates the drawer.
void OffscreenRenderer::WaitForPictures() {
  if (impl_->drawer) impl_->drawer->WaitForPictures();
}
bool OffscreenRenderer::lastFrameHeld() const { return impl_->drawer && impl_->drawer->lastFrameHeld(); }

}  // namespace kz::headless
