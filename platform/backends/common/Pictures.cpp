#include "platform/backends/common/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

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
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s, nullptr, flat, nullptr);
  int rc = IMG_SaveJPG(flat, jpegPath.c_str(), kJpegQuality);
  SDL_FreeSurface(flat);
  if (rc != 0) Debug::LogError("Cannot write " + jpegPath + ": " + IMG_GetError());
  return rc == 0;
}
// Reads a picture file: an SVG drawn at width x height, anything else at its own size. Null, with
// the reason in `error`, when it cannot be read. Text that holds no <svg element never reaches the
// SVG reader, which leaks a little on such input.
SDL_Surface* LoadPicture(const std::string& file, int width, int height, std::string& error) {
  const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  SDL_Surface* s = nullptr;
  if (svg) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "Couldn't open " + file;
      return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("<svg") == std::string::npos) {
      error = "not an SVG picture: " + file;
      return nullptr;
    }
    if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
      s = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    s = IMG_Load(file.c_str());
  }
  if (!s) {
    error = IMG_GetError();
    if (error.empty()) error = "unreadable";
  }
  return s;
}

}  // namespace

bool EncodeFileToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath) {
  std::string error;
  SDL_Surface* s = LoadPicture(pictureFile, width, height, error);
  if (!s) {
    Debug::LogError("Cannot read the picture " + pictureFile + ": " + error);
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
namespace {
// Whether every chunk of a PNG lies within the bytes. A chunk that claims more than is there
// cannot decode, but libpng takes its time to find that out (a 127-byte picture whose data chunk
// claims 1 MiB kept the decoder busy for over ten seconds), so such a picture is refused first.
bool PngChunksFit(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return true;  // not a PNG
  std::size_t at = 8;
  while (at + 12 <= b.size()) {
    const std::size_t length = (std::size_t(b[at]) << 24) | (std::size_t(b[at + 1]) << 16) |
                               (std::size_t(b[at + 2]) << 8) | std::size_t(b[at + 3]);
    if (length > b.size() - at - 12) return false;
    const bool end = std::memcmp(&b[at + 4], "IEND", 4) == 0;
    at += 12 + length;
    if (end) return true;
  }
  return true;  // a few bytes short of a whole chunk header: the decoder says what it makes of them
}
}  // namespace

void InstallPictureDecoder() {
  PictureDecoder::Install([](const std::vector<std::uint8_t>& bytes, std::string* why) {
    if (!PngChunksFit(bytes)) {
      if (why) *why = "a chunk of the PNG runs past its end";
      return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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

bool AllOpaque(const uint32_t* argb, size_t count) {
  if (!argb || count == 0) return false;
  uint32_t all = 0xFF000000u;
  for (size_t i = 0; i < count; ++i) all &= argb[i];
  return (all & 0xFF000000u) == 0xFF000000u;
}

void FindOpaquePart(Raster& r) {
  r.opaque = false;
  r.opaqueWidth = r.opaqueHeight = 0;
  const int w = r.width, h = r.height;
  if (w <= 0 || h <= 0 || r.pixels.size() != size_t(w) * size_t(h)) return;
  auto solid = [&](int x, int y) { return (r.pixels[size_t(y) * size_t(w) + size_t(x)] >> 24) == 0xFF; };
  bool inner = true, column = true, row = true;  // all but the last row and column; the last column above the
                                                 // last row; the last row left of the last column
  for (int y = 0; y + 1 < h && inner; ++y)
    for (int x = 0; x + 1 < w && inner; ++x) inner = solid(x, y);
  if (!inner) return;
  for (int y = 0; y + 1 < h && column; ++y) column = solid(w - 1, y);
  for (int x = 0; x + 1 < w && row; ++x) row = solid(x, h - 1);
  if (column && row && solid(w - 1, h - 1)) {
    r.opaque = true;
    r.opaqueWidth = w;
    r.opaqueHeight = h;
    return;
  }
  // The largest of the boxes that hold: without the last row, without the last column, without both.
  int bw = w - 1, bh = h - 1;
  if (column && long(w) * (h - 1) >= long(bw) * bh) bw = w, bh = h - 1;
  if (row && long(w - 1) * h > long(bw) * bh) bw = w - 1, bh = h;
  if (bw > 0 && bh > 0) {
    r.opaqueWidth = bw;
    r.opaqueHeight = bh;
  }
}

Raster Rasterise(const std::string& file, int width, int height, PixelOrder order) {
  const Uint32 format = order == PixelOrder::Abgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  Raster out;
  out.order = order;
  const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  if (svg && (width <= 0 || height <= 0)) {
    out.error = "no size to draw it at";
    return out;
  }
  SDL_Surface* s = LoadPicture(file, width, height, out.error);
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(size_t(s->w) * size_t(s->h));
  bool converted;
  if (s->format->BytesPerPixel == 4 && !SDL_HasColorKey(s)) {
    converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format,
                                  out.pixels.data(), s->w * 4) == 0;
  } else {
    // Palettes and colour keys: the conversion a texture upload would make (a key becomes alpha 0).
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
    converted = c != nullptr;
    if (c) {
      SDL_LockSurface(c);
      for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.pixels[size_t(y) * size_t(c->w)], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(c->w) * 4);
      SDL_UnlockSurface(c);
      SDL_FreeSurface(c);
    }
  }
  SDL_FreeSurface(s);
  if (!converted) {
    out = Raster{};
    out.order = order;
    out.error = SDL_GetError();
    return out;
  }
  FindOpaquePart(out);
  if (!out.ok()) out.error = "empty picture";
  return out;
}

// ---- RasterQueue ------------------------------------------------------------------------------

RasterQueue::RasterQueue(PixelOrder order) : order_(order) {
  // SDL_image starts its decoders on first use, counting without a lock: start them here, on
  // the thread that makes the queue, before the worker can race another thread to it.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  worker_ = std::thread([this] { Work(); });
}

RasterQueue::~RasterQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    soon_.clear();
    later_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void RasterQueue::Request(const RasterKey& key, bool soon) {
  {
    std::lock_guard lock(mutex_);
    if (std::find(busy_.begin(), busy_.end(), key) != busy_.end()) return;
    for (auto& [k, r] : done_)
      if (k == key) return;
    if (std::find(soon_.begin(), soon_.end(), key) != soon_.end()) return;
    auto later = std::find(later_.begin(), later_.end(), key);
    if (later != later_.end()) {
      if (!soon) return;
      later_.erase(later);
    }
    (soon ? soon_ : later_).push_back(key);
  }
  wake_.notify_one();
}

bool RasterQueue::Asked(const RasterKey& key) const {
  std::lock_guard lock(mutex_);
  auto in = [&](const auto& q) { return std::find(q.begin(), q.end(), key) != q.end(); };
  if (in(soon_) || in(later_) || in(busy_)) return true;
  for (auto& [k, r] : done_)
    if (k == key) return true;
  return false;
}

void RasterQueue::Retain(const std::function<bool(const RasterKey&)>& keep) {
  std::lock_guard lock(mutex_);
  auto drop = [&](std::deque<RasterKey>& q) {
    q.erase(std::remove_if(q.begin(), q.end(), [&](const RasterKey& k) { return !keep(k); }), q.end());
  };
  drop(soon_);
  drop(later_);
  if (soon_.empty() && later_.empty() && busy_.empty()) idle_.notify_all();
}

std::vector<std::pair<RasterKey, Raster>> RasterQueue::TakeDone() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<RasterKey, Raster>> out;
  out.swap(done_);
  return out;
}

void RasterQueue::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return soon_.empty() && later_.empty() && busy_.empty(); });
}

void RasterQueue::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !soon_.empty() || !later_.empty(); });
    if (stopping_) break;
    auto& q = soon_.empty() ? later_ : soon_;
    RasterKey key = std::move(q.front());
    q.pop_front();
    busy_.push_back(key);
    lock.unlock();
    Raster r = Rasterise(key.file, key.width, key.height, order_);
    lock.lock();
    busy_.clear();
    done_.emplace_back(std::move(key), std::move(r));
    if (soon_.empty() && later_.empty()) idle_.notify_all();
  }
  busy_.clear();
  idle_.notify_all();
  lock.unlock();
  SDL_TLSCleanup();  // SDL keeps this thread's last error in storage of its own
}

}  // namespace kz::pictures
