#pragma once
// Pictures as pixels: JPEG files for the share sheet, and the rasteriser the renderer draws from
// (SVGs drawn at a pixel size, PNGs at their own), on the caller's thread or a background one.
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kz::pictures {
// Loads an SVG (rasterised at width x height) or PNG and writes it as a JPEG.
bool EncodeFileToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath);
// Writes RGBA pixels (rows from the top) as a JPEG.
bool SaveRgbaJpeg(const uint8_t* rgba, int width, int height, const std::string& jpegPath);
// Makes SDL_image the check of kz::PictureDecoder (done at start; callable again).
void InstallPictureDecoder();

// How a 32-bit pixel word holds its channels: 0xAARRGGBB or 0xAABBGGRR. Alpha is the top byte
// either way. A texture in the order of the surface it is drawn onto copies and blends fastest
// (and, for the runner's RGBA frames, exactly as it always has).
enum class PixelOrder { Argb, Abgr };

// A picture's pixels: words in `order`, rows from the top, `width` words a row.
struct Raster {
  int width = 0, height = 0;
  PixelOrder order = PixelOrder::Argb;
  std::vector<uint32_t> pixels;
  // Every pixel's alpha is 255: drawn at full alpha it replaces what lies below, so it needs no
  // blending and hides everything under it.
  bool opaque = false;
  // The opaque part from the top-left corner: the whole picture, or all of it but the last row
  // and/or column (the edge an SVG drawn at a fractional scale covers only partly); 0 x 0 when
  // neither.
  int opaqueWidth = 0, opaqueHeight = 0;
  std::string error;  // why there are no pixels
  bool ok() const { return !pixels.empty(); }
};

// Whether every one of `count` pixel words has alpha 255 (false for none).
bool AllOpaque(const uint32_t* argb, size_t count);
// Sets the raster's opaque flag and part from its pixels.
void FindOpaquePart(Raster& raster);

// An SVG drawn at width x height pixels, or a PNG/JPEG at its own size (width and height are
// not used). Safe on any thread. On failure the raster is empty and `error` says why.
Raster Rasterise(const std::string& file, int width, int height, PixelOrder order = PixelOrder::Argb);

// Which raster: the file and the pixel size it is drawn at (0 x 0: a PNG's own size).
struct RasterKey {
  std::string file;
  int width = 0, height = 0;
  auto operator<=>(const RasterKey&) const = default;
};

// Rasterises pictures on one background thread, in the order asked for ("soon" ones first), so
// a frame never waits for a large SVG. The results wait until the drawing thread takes them.
class RasterQueue {
 public:
  explicit RasterQueue(PixelOrder order = PixelOrder::Argb);
  ~RasterQueue();  // finishes the picture in hand, drops the rest
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  // Queues a picture unless it is queued, being drawn or finished and not yet taken. A picture
  // queued for later is moved up when it is asked for soon.
  void Request(const RasterKey& key, bool soon = true);
  // Queued, being drawn, or finished and not yet taken.
  bool Asked(const RasterKey& key) const;
  // Drops the queued pictures (not the one being drawn) for which `keep` is false.
  void Retain(const std::function<bool(const RasterKey&)>& keep);
  // The pictures finished since the last call, in the order they finished.
  std::vector<std::pair<RasterKey, Raster>> TakeDone();
  // Blocks until nothing is queued or being drawn.
  void WaitIdle();

 private:
  void Work();

  const PixelOrder order_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<RasterKey> soon_, later_;
  std::vector<RasterKey> busy_;  // the one being drawn (0 or 1)
  std::vector<std::pair<RasterKey, Raster>> done_;
  bool stopping_ = false;
  std::thread worker_;
};
}  // namespace kz::pictures
