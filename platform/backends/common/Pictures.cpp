/*
 * Turns pictures into JPEG files and lends SDL_image to the engine as its picture check. Both
 * encoders bring their input into an SDL surface and hand it to one shared writer, which flattens
 * and saves it; the caller keeps that surface and frees it afterwards. The check is registered by
 * a static initializer, so nobody has to call it first.
 */
#include "platform/backends/common/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/PictureDecoder.h"
#include "platform/log/Log.h"

namespace kz::pictures {
namespace {
constexpr int kJpegQuality = 90;

bool SaveSurface(SDL_Surface* s, const std::string& jpegPath) {
  // JPEG has no alpha: flatten onto white so transparent art does not come out black.
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
  if (!flat) return false;
  SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, 255, 255, 255));
  // Blending must be on for the source, since a plain copy would put the colour of transparent
  // pixels over the white.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s, nullptr, flat, nullptr);
  int rc = IMG_SaveJPG(flat, jpegPath.c_str(), kJpegQuality);
  SDL_FreeSurface(flat);
  if (rc != 0) Debug::LogError("Cannot write " + jpegPath + ": " + IMG_GetError());
  return rc == 0;
}
}  // namespace

bool EncodeFileToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath) {
  SDL_Surface* s = nullptr;
  // Matches lower case only. Other files go through IMG_Load at their own size, so width and
  // height count for SVG alone.
  bool svg = pictureFile.size() > 4 && pictureFile.compare(pictureFile.size() - 4, 4, ".svg") == 0;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(pictureFile.c_str(), "rb")) {
      s = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    s = IMG_Load(pictureFile.c_str());
  }
  if (!s) {
    Debug::LogError("Cannot read the picture " + pictureFile + ": " + IMG_GetError());
    return false;
  }
  bool ok = SaveSurface(s, jpegPath);
  SDL_FreeSurface(s);
  return ok;
}

bool SaveRgbaJpeg(const uint8_t* rgba, int width, int height, const std::string& jpegPath) {
  if (!rgba || width <= 0 || height <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SaveSurface(s, jpegPath);
  SDL_FreeSurface(s);
  return ok;
}
void InstallPictureDecoder() {
  PictureDecoder::Install([](const std::vector<std::uint8_t>& bytes, std::string* why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding works.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
      if (why) *why = IMG_GetError();
      return false;
    }
    SDL_FreeSurface(s);
    return true;
  });
}

namespace {
const bool gInstalled = (InstallPictureDecoder(), true);
}  // namespace

}  // namespace kz::pictures
