#include "platform/backends/sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backends/common/Pictures.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/ui/LineBreak.h"
#include "platform/ui/UI.h"

namespace kz::sdl {

// Scales by the tighter side and centres the rest: a 640x1136 screen in a 1280x1136 output gets
// scale 1 and an x offset of 320. Sizes below 1 count as 1, so nothing divides by zero.
ScreenPlacement FitScreen(int outW, int outH) {
  float sw = float(std::max(1, Screen::width())), sh = float(std::max(1, Screen::height()));
  float s = std::min(float(outW) / sw, float(outH) / sh);
  return {(float(outW) - sw * s) * 0.5f, (float(outH) - sh * s) * 0.5f, s};
}

std::string DefaultFontPath() {
  return Settings::Get("FONT_PATH", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

// SDL_image starts its decoders itself when it first needs them, and IMG_Quit is not counted,
// so it is left alone here: one renderer going must not take PNG away from another.
FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}
FontLibrary::~FontLibrary() { TTF_Quit(); }

bool CheckFont(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code form makes an unreadable path come back as false instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    error = "the font " + (path.empty() ? std::string("(none)") : path) +
            " is missing; install fonts-wqy-microhei or give another font with --font FILE or --set FONT_PATH=FILE";
    return false;
  }
  // SDL_ttf counts its starts and stops, so this short-lived library does not shut down one that a
  // renderer still holds.
  FontLibrary lib;
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, 0);
  if (!f) {
    error = "the font " + path + " cannot be opened: " + TTF_GetError();
    return false;
  }
  TTF_CloseFont(f);
  return true;
}

namespace {

// Pictures and texts not drawn in the last half second are kept up to these totals, least
// recently drawn going first; everything drawn lately stays up to the budgets.
constexpr size_t kKeepImageBytes = 4u << 20;
constexpr size_t kImageBudget = 96u << 20;
constexpr size_t kKeepTextBytes = 2u << 20;
constexpr size_t kTextBudget = 32u << 20;
constexpr long kRecentFrames = 30;
constexpr long kTextFrames = 180;             // a text not drawn for three seconds goes anyway
constexpr size_t kUploadBytesPerFrame = 8u << 20;
constexpr int kMostHeldFrames = 20;           // a third of a second
constexpr int kMaxTextureSide = 4096;
constexpr int kSmallestOutputSide = 1136;  // the layout's own height, before any window is known

struct Rgba {
  Uint8 r, g, b, a;
};

// Rounds to nearest after clamping: 0.5 gives 127.5 and so 128, and values above 1 stay at 255
// instead of wrapping round.
Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// ---- text layout ------------------------------------------------------------------------------

int TextWidth(TTF_Font* font, std::string_view s) {
  if (s.empty() || !font) return 0;
  const std::string z(s);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, z.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The font file mapped into memory once: every size opens from it, so loading a glyph that is
// not cached (CJK text has thousands) costs no seek and read on the file. Mapped rather than
// read: opening takes no time, and only the pages of the glyphs in use take memory, pages the
// system may drop and read again.
class FontBytes {
 public:
  explicit FontBytes(std::string path) : path_(std::move(path)) {}
  TTF_Font* Open(int px) {
    if (!loaded_) {
      loaded_ = true;
      map_ = Mapping::Of(path_);
    }
    if (!map_) return TTF_OpenFontIndex(path_.c_str(), px, 0);
    SDL_RWops* rw = SDL_RWFromConstMem(map_->data, int(map_->size));
    return rw ? TTF_OpenFontIndexRW(rw, 1, px, 0) : nullptr;
  }

 private:
  struct Mapping {
    void* data = nullptr;
    size_t size = 0;
    ~Mapping() {
      if (data) munmap(data, size);
    }
    static std::shared_ptr<Mapping> Of(const std::string& path) {
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return nullptr;
      struct stat st {};
      void* p = MAP_FAILED;
      if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1l << 31))
        p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      ::close(fd);
      if (p == MAP_FAILED) return nullptr;
      auto m = std::make_shared<Mapping>();
      m->data = p;
      m->size = size_t(st.st_size);
      return m;
    }
  };
  std::string path_;
  std::shared_ptr<Mapping> map_;  // shared: a copy of this object keeps the same mapping
  bool loaded_ = false;
};

// A label's lines and size in pixels, `k` pixels to a layout unit; `fontAt(px)` opens the face.
// The outline (ol pixels) widens every line and the block by 2 * ol.
template <class FontAt>
text::FittedText FitLabel(const Text& label, int px, int ol, int rectW, int rectH, float k, FontAt&& fontAt) {
  const int padX = std::max(0, int(std::lround(label.padding.x * k)));
  const int padY = std::max(0, int(std::lround(label.padding.y * k)));
  const int band = label.lineHeight > 0 ? std::max(1, int(std::lround(label.lineHeight * k))) : 0;
  text::FitRequest req;
  const bool shrink = label.minFontSize > 0;
  req.wrap = label.wrap;
  req.boxWidth = label.wrap || shrink ? std::max(1, rectW - 2 * padX - 2 * ol) : 0;
  req.boxHeight = shrink ? std::max(1, rectH - 2 * padY - 2 * ol) : 0;
  req.size = px;
  req.minSize = label.minFontSize > 0 ? std::clamp(int(std::lround(label.minFontSize * k)), 1, px) : 0;
  auto width = [&](int size, std::string_view s) { return TextWidth(fontAt(size), s); };
  auto lineHeight = [&](int size) {
    TTF_Font* f = fontAt(size);
    if (!f) return 1;
    if (band > 0) return std::max(band, TTF_FontHeight(f));
    return std::max(1, int(std::lround(TTF_FontLineSkip(f) * label.lineSpacing)));
  };
  return text::FitText(label.text, req, width, lineHeight);
}

// src over dst, both ARGB8888, straight alpha; src's alpha scaled by `alphaScale`.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alphaScale) {
  SDL_Surface* s = src;
  SDL_Surface* converted = nullptr;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return;
    s = converted;
  }
  SDL_LockSurface(dst);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    int ty = y + dy;
    // Rows and columns outside the target are skipped, so the source may overhang any edge.
    if (ty < 0 || ty >= dst->h) continue;
    auto* sp = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    auto* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < s->w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst->w) continue;
      Uint32 sv = sp[x];
      float sa = float(sv >> 24) / 255.f * alphaScale;
      // Skipping clear pixels also keeps `oa` above zero for the division below.
      if (sa <= 0) continue;
      Uint32 dv = dp[tx];
      float da = float(dv >> 24) / 255.f;
      // With straight alpha each colour is weighted by its own coverage and divided by the total.
      // Over an empty pixel `da` is 0 and the source colour comes out unchanged, with no dark
      // fringe from the cleared surface.
      float oa = sa + da * (1 - sa);
      auto ch = [&](int shift) {
        float sc = float((sv >> shift) & 0xFF), dc = float((dv >> shift) & 0xFF);
        return Uint32(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xFF;
      };
      dp[tx] = (Uint32(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  SDL_UnlockSurface(s);
  SDL_UnlockSurface(dst);
  if (converted) SDL_FreeSurface(converted);
}

}  // namespace

// ---- TextMeasure ------------------------------------------------------------------------------

struct TextMeasure::Impl {
  FontLibrary lib;
  std::string fontPath;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
  FontBytes bytes{""};
  bool failed = false;
  ~Impl() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
  }
  TTF_Font* Font(int px, bool bold, int outline) {
    auto key = std::make_tuple(px, bold, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (failed) return nullptr;
    TTF_Font* f = bytes.Open(px);
    if (!f) {
      failed = true;
      return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    return fonts[key] = f;
  }
};

TextMeasure::TextMeasure(std::string fontPath) : impl_(std::make_unique<Impl>()) {
  impl_->fontPath = fontPath;
  impl_->bytes = FontBytes(std::move(fontPath));
  impl_->Font(16, false, 0);
}
TextMeasure::~TextMeasure() = default;
bool TextMeasure::ok() const { return !impl_->failed; }

LabelLayout TextMeasure::LayOut(const Text& label, float width, float height) {
  LabelLayout out;
  const int px = std::clamp(int(std::lround(label.fontSize)), 1, 512);
  const int ol = label.outlineColor.a > 0 && label.outlineWidth > 0 ? std::max(1, int(std::lround(label.outlineWidth))) : 0;
  const int rectW = int(std::lround(width)), rectH = int(std::lround(height));
  auto fontAt = [&](int size) { return impl_->Font(size, label.bold, 0); };
  const text::FittedText fitted = FitLabel(label, px, ol, rectW, rectH, 1.f, fontAt);
  TTF_Font* font = fontAt(fitted.size);
  if (!font) return out;
  out.fontSize = fitted.size;
  out.lines = fitted.lines;
  const int n = int(out.lines.size());
  const int fh = TTF_FontHeight(font);
  const int band = label.lineHeight > 0 ? std::max(fh, int(std::lround(label.lineHeight))) : 0;
  const int skip = std::max(1, int(std::lround(TTF_FontLineSkip(font) * label.lineSpacing)));
  for (const auto& l : out.lines) out.width = std::max(out.width, TextWidth(font, l) + 2 * ol);
  out.height = (band > 0 ? n * band : (n - 1) * skip + fh) + 2 * ol;
  out.boxWidth = rectW - 2 * std::max(0, int(std::lround(label.padding.x)));
  out.boxHeight = rectH - 2 * std::max(0, int(std::lround(label.padding.y)));
  out.fits = out.width <= out.boxWidth && out.height <= out.boxHeight;
  return out;
}

// ---- Renderer ---------------------------------------------------------------------------------

struct Renderer::Impl {
  SDL_Renderer* r;
  std::string fontPath;
  FontBytes fontBytes;
  Rasterising mode;
  pictures::PixelOrder order = pictures::PixelOrder::Argb;  // of the pictures' textures
  // As a member it is destroyed after the destructor's body, so the fonts are closed while SDL_ttf
  // is still running.
  FontLibrary lib;
  // The clock for every `lastUsed`: it counts Draw calls, not time.
  long frame = 0;

  struct TexEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    size_t bytes = 0;
    long lastUsed = 0;
    bool opaque = false;         // every pixel has alpha 255
    int opaqueW = 0, opaqueH = 0;  // the opaque part from the top-left corner (Raster's)
  };
  using Key = pictures::RasterKey;
  std::map<Key, TexEntry> images;
  size_t imageBytes = 0;
  int outputSide = 0;  // the larger side of the last frame drawn, in pixels
  std::set<std::string> failed;  // logged once
  std::unique_ptr<pictures::RasterQueue> queue;  // Background only
  std::set<Key> wanted;                          // what this frame asked the queue for
  int shownW = 0, shownH = 0;                    // the output size of the frame on screen
  int heldFrames = 0;                            // frames in a row left on screen
  bool held = false;

  struct TextEntry {
    TexEntry t;
    int minX = 0, minY = 0;  // of the texture, in pixels from the rectangle's top-left
  };
  // Keyed by the string DrawText builds from everything that affects the pixels.
  std::unordered_map<std::string, TextEntry> texts;
  size_t textBytes = 0;

  struct FontEntry {
    TTF_Font* font = nullptr;
    long lastUsed = 0;
  };
  // Keyed by pixel size, bold and outline width. Style and outline are settings of the open font
  // itself, so each combination has its own.
  std::map<std::tuple<int, bool, int>, FontEntry> fonts;
  bool fontFailed = false;

  // One step of the frame, decided before anything is drawn.
  struct Step {
    TexEntry* tex = nullptr;  // null: a solid fill (or a picture not looked up yet)
    Vector2 tl, tr, bl;
    Rgba col;
    bool solid = false;  // axis-aligned at full alpha: an opaque picture or fill replaces what is below
    const Sprite* sprite = nullptr;  // a picture, its texture found from the top down
    bool skip = false;               // a picture that cannot be drawn (yet)
  };
  std::vector<Step> plan;
  bool missing = false;  // a picture of this frame is still being rasterised
  SDL_Rect clip{};

  Impl(SDL_Renderer* renderer, std::string font, Rasterising m, Uint32 targetFormat)
      : r(renderer), fontPath(std::move(font)), fontBytes(fontPath), mode(m) {
    static const bool tuned = (KeepLargeBlocksApart(), true);
    (void)tuned;
    order = TargetOrder(renderer, targetFormat);
    if (mode == Rasterising::Background) queue = std::make_unique<pictures::RasterQueue>(order);
  }

  // The channel order of what the renderer draws onto: the surface's given, else its window's.
  static pictures::PixelOrder TargetOrder(SDL_Renderer* r, Uint32 f) {
    if (f == SDL_PIXELFORMAT_UNKNOWN)
      if (SDL_Window* w = SDL_RenderGetWindow(r)) f = SDL_GetWindowPixelFormat(w);
    return f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_BGR888 ? pictures::PixelOrder::Abgr
                                                                        : pictures::PixelOrder::Argb;
  }

  // Pixels come and go in blocks of megabytes. glibc hands a freed mapped block's size up as
  // its new threshold, after which such blocks come from the heap and stay with the process
  // when freed; a fixed threshold keeps every large block mapped, so it goes back when freed.
  static void KeepLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }
  ~Impl() {
    queue.reset();  // before the textures: nothing is uploaded after this
    for (auto& [k, e] : images) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.t.tex);
    for (auto& [k, f] : fonts) TTF_CloseFont(f.font);
  }

  // -- frame ------------------------------------------------------------------------------------

  void Draw(int outW, int outH, bool wholeScreen) {
    outputSide = std::max(outW, outH);
    ++frame;
    Rect vo;
    if (wholeScreen) {
      ScreenPlacement p = FitScreen(outW, outH);
      Rect v = ViewportPixels();
      vo = {p.offsetX + v.x * p.scale, p.offsetY + v.y * p.scale, v.width * p.scale, v.height * p.scale};
    } else {
      vo = {0, 0, float(outW), float(outH)};
    }
    float lw = Layout::width(), lh = Layout::height();
    // Pixels per layout unit: pictures are rasterised at the size they are drawn, so they are
    // copied pixel for pixel rather than resampled every frame.
    float k = std::max(1.f / 64, std::max(vo.width / lw, vo.height / lh));
    Affine canvasToOut{vo.width / lw, 0, 0, -vo.height / lh, vo.x + vo.width / 2, vo.y + vo.height / 2};
    clip = {int(std::lround(vo.x)), int(std::lround(vo.y)), int(std::lround(vo.x + vo.width)) - int(std::lround(vo.x)),
            int(std::lround(vo.y + vo.height)) - int(std::lround(vo.y))};

    if (queue) Upload();
    plan.clear();
    wanted.clear();
    missing = false;
    if (clip.w > 0 && clip.h > 0)
      for (const DrawItem& item : CollectDrawList()) PlanOne(item, canvasToOut * item.toCanvas, k);

    // Pictures are looked up from the top down to the last step that hides the whole viewport:
    // nothing under it is drawn, nor rasterised.
    size_t first = 0;
    bool covered = false;
    for (size_t i = plan.size(); i-- > 0 && !covered;) {
      Step& s = plan[i];
      if (s.sprite) {
        s.tex = SpriteTexture(*s.sprite, k);
        s.skip = s.tex == nullptr;
      }
      if (!s.skip && Covers(s)) {
        first = i;
        covered = true;
      }
    }
    if (queue) {
      queue->Retain([this](const Key& key) { return wanted.count(key) > 0; });
      // A loop that sleeps while nothing moves must come back for the pictures on their way.
      if (!wanted.empty() || !pending.empty()) Engine::RequestFrame();
    }

    // A picture nobody has seen yet is on its way: leave the last frame on screen a little
    // rather than show a frame without it, or wait for it.
    held = missing && shownW == outW && shownH == outH && heldFrames < kMostHeldFrames;
    if (held) {
      ++heldFrames;
      Evict();
      return;
    }
    heldFrames = 0;
    shownW = outW;
    shownH = outH;

    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    if (clip.w <= 0 || clip.h <= 0) {
      SDL_RenderClear(r);
      return;
    }
    ClearOutside(outW, outH);
    if (!covered) {
      Color bg{0, 0, 0, 1};
      if (Camera* cam = Camera::main()) bg = cam->backgroundColor;
      SDL_SetRenderDrawColor(r, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
      SDL_RenderFillRect(r, &clip);
    }
    // Like a camera's viewport, nothing the layout holds spills into the bars.
    SDL_RenderSetClipRect(r, &clip);
    for (size_t i = first; i < plan.size(); ++i) {
      Step& s = plan[i];
      if (s.skip) continue;
      if (s.tex) CopyQuad(*s.tex, s.tl, s.tr, s.bl, s.col);
      else FillQuad(s.tl, s.tr, s.bl, s.col);
    }
    SDL_RenderSetClipRect(r, nullptr);
    Evict();
  }

  // Black bars around the viewport (the current draw colour).
  void ClearOutside(int outW, int outH) {
    const SDL_Rect bars[4] = {{0, 0, outW, clip.y},
                              {0, clip.y + clip.h, outW, outH - clip.y - clip.h},
                              {0, clip.y, clip.x, clip.h},
                              {clip.x + clip.w, clip.y, outW - clip.x - clip.w, clip.h}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r, &b);
  }

  // A copy drawn at the size its texture was made for (it lands on whole pixels).
  static bool ExactSize(const TexEntry& t, Vector2 u, Vector2 v) {
    return std::fabs(u.Length() - t.w) < 1.f && std::fabs(v.Length() - t.h) < 1.f;
  }

  // The step replaces every pixel of the viewport. Stretched copies and fills land on pixels
  // the renderer rounds: they are given a pixel of slack at the far edges.
  bool Covers(const Step& s) const {
    if (!s.solid || (s.tex && s.tex->opaqueW <= 0)) return false;
    Vector2 u = s.tr - s.tl, v = s.bl - s.tl;
    SDL_FRect d{s.tl.x, s.tl.y, u.Length(), v.Length()};
    float slack = 1.f;
    if (s.tex && ExactSize(*s.tex, u, v)) {
      d = {std::round(s.tl.x), std::round(s.tl.y), float(s.tex->opaqueW), float(s.tex->opaqueH)};
      slack = 0.f;
    } else if (s.tex && !s.tex->opaque) {
      return false;
    }
    return d.w > 0 && d.h > 0 && d.x <= float(clip.x) && d.y <= float(clip.y) &&
           d.x + d.w >= float(clip.x + clip.w) + slack && d.y + d.h >= float(clip.y + clip.h) + slack;
  }

  // Whether a quad's bounding box meets the viewport.
  bool Meets(Vector2 tl, Vector2 tr, Vector2 bl) const {
    Vector2 br = tr + (bl - tl);
    float x0 = std::min({tl.x, tr.x, bl.x, br.x}), x1 = std::max({tl.x, tr.x, bl.x, br.x});
    float y0 = std::min({tl.y, tr.y, bl.y, br.y}), y1 = std::max({tl.y, tr.y, bl.y, br.y});
    return x1 > float(clip.x) && x0 < float(clip.x + clip.w) && y1 > float(clip.y) && y0 < float(clip.y + clip.h);
  }

  void PlanOne(const DrawItem& item, const Affine& T, float k) {
    Graphic* g = item.graphic;
    Color c = g->color;
    float tint = g->tintMultiplier;
    Rgba col{ToByte(c.r * tint), ToByte(c.g * tint), ToByte(c.b * tint), ToByte(c.a * item.alpha)};
    if (col.a == 0) return;
    if (auto* text = dynamic_cast<Text*>(g)) {
      PlanText(*text, item, T, k, col);
      return;
    }
    const Sprite* sprite = nullptr;
    Rect local = item.local;
    if (auto* img = dynamic_cast<Image*>(g)) {
      sprite = img->sprite.get();
      if (sprite && img->preserveAspect && sprite->width > 0 && sprite->height > 0 && local.width > 0 &&
          local.height > 0) {
        float sa = float(sprite->width) / float(sprite->height);
        Vector2 pivot = g->transform().pivot;
        if (local.width / local.height > sa) {
          float w = local.height * sa;
          local.x += (local.width - w) * pivot.x;
          local.width = w;
        } else {
          float h = local.width / sa;
          local.y += (local.height - h) * pivot.y;
          local.height = h;
        }
      }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      sprite = raw->texture.get();
    } else {
      return;  // a graphic kind this renderer does not know draws nothing
    }
    Vector2 tl = T.Apply({local.x, local.y + local.height});
    Vector2 tr = T.Apply({local.x + local.width, local.y + local.height});
    Vector2 bl = T.Apply({local.x, local.y});
    Vector2 u = tr - tl, v = bl - tl;
    if (u.Length() < 0.01f || v.Length() < 0.01f) return;
    if (!Meets(tl, tr, bl)) return;  // out of sight: not even rasterised
    bool solid = AxisAligned(u, v) && col.a == 255;
    if (!sprite) {
      plan.push_back({nullptr, tl, tr, bl, col, solid});
      return;
    }
    plan.push_back({nullptr, tl, tr, bl, col, solid, sprite});
  }

  // -- quads ------------------------------------------------------------------------------------

  static bool AxisAligned(Vector2 u, Vector2 v) {
    // Allows a slant of a thousandth of the length, one pixel in 1000. Both directions must be
    // positive, so mirrored or turned quads take the general path.
    float w = u.Length(), h = v.Length();
    return u.x > 0 && v.y > 0 && std::fabs(u.y) <= 1e-3f * w && std::fabs(v.x) <= 1e-3f * h;
  }

  void FillQuad(Vector2 tl, Vector2 tr, Vector2 bl, Rgba c) {
    Vector2 u = tr - tl, v = bl - tl;
    if (u.Length() < 0.01f || v.Length() < 0.01f) return;
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    if (AxisAligned(u, v)) {
      SDL_FRect rect{tl.x, tl.y, u.x, v.y};
      SDL_RenderFillRectF(r, &rect);
      return;
    }
    Vector2 br = tr + v;
    SDL_Color sc{c.r, c.g, c.b, c.a};
    SDL_Vertex verts[4] = {{{tl.x, tl.y}, sc, {0, 0}}, {{tr.x, tr.y}, sc, {1, 0}}, {{br.x, br.y}, sc, {1, 1}},
                           {{bl.x, bl.y}, sc, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, verts, 4, idx, 6);
  }

  void CopyQuad(TexEntry& t, Vector2 tl, Vector2 tr, Vector2 bl, Rgba c) {
    Vector2 u = tr - tl, v = bl - tl;
    float w = u.Length(), h = v.Length();
    if (w < 0.01f || h < 0.01f) return;
    t.lastUsed = frame;
    SDL_SetTextureColorMod(t.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.tex, c.a);
    if (AxisAligned(u, v)) {
      // An opaque picture at full alpha replaces what is below: a copy, no blending.
      const bool full = c.a == 255;
      if (!ExactSize(t, u, v)) {
        SDL_SetTextureBlendMode(t.tex, full && t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect dst{tl.x, tl.y, w, h};
        SDL_RenderCopyF(r, t.tex, nullptr, &dst);
        return;
      }
      // Drawn at the size it was made for: land on whole pixels so nothing resamples it. The
      // opaque part is copied, a partly covered last row or column blended.
      const float x0 = std::round(tl.x), y0 = std::round(tl.y);
      const int ow = full ? t.opaqueW : 0, oh = full ? t.opaqueH : 0;
      if (ow <= 0 || oh <= 0) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_FRect dst{x0, y0, float(t.w), float(t.h)};
        SDL_RenderCopyF(r, t.tex, nullptr, &dst);
        return;
      }
      SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
      SDL_Rect src{0, 0, ow, oh};
      SDL_FRect dst{x0, y0, float(ow), float(oh)};
      SDL_RenderCopyF(r, t.tex, &src, &dst);
      if (ow == t.w && oh == t.h) return;
      SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      if (ow < t.w) {
        src = {ow, 0, t.w - ow, t.h};
        dst = {x0 + float(ow), y0, float(t.w - ow), float(t.h)};
        SDL_RenderCopyF(r, t.tex, &src, &dst);
      }
      if (oh < t.h) {
        src = {0, oh, ow, t.h - oh};
        dst = {x0, y0 + float(oh), float(ow), float(t.h - oh)};
        SDL_RenderCopyF(r, t.tex, &src, &dst);
      }
      return;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);  // a turned copy has empty corners
    double angle = std::atan2(u.y, u.x) * 180.0 / M_PI;
    float cross = u.x * v.y - u.y * v.x;
    Vector2 centre = tl + (u + v) * 0.5f;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_RenderCopyExF(r, t.tex, nullptr, &dst, angle, nullptr, cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }

  // -- textures ---------------------------------------------------------------------------------

  static bool IsSvg(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  }

  // The raster a sprite is drawn from: an SVG at its native size times k (never more pixels
  // than the window has: no part of it could show sharper), a PNG at its own size.
  Key PictureKey(const Sprite& s, float k) const {
    if (!IsSvg(s.file)) return {s.file, 0, 0};
    int pw = std::max(1, int(std::lround(s.width * k)));
    int ph = std::max(1, int(std::lround(s.height * k)));
    const int largest = std::min(kMaxTextureSide, std::max(kSmallestOutputSide, outputSide));
    if (pw > largest || ph > largest) {
      float f = float(largest) / float(std::max(pw, ph));
      pw = std::max(1, int(pw * f));
      ph = std::max(1, int(ph * f));
    }
    return {s.file, pw, ph};
  }

  TexEntry* SpriteTexture(const Sprite& s, float k) {
    Key key = PictureKey(s, k);
    if (auto it = images.find(key); it != images.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    if (failed.count(s.file)) return nullptr;
    if (!queue) {
      pictures::Raster raster = pictures::Rasterise(key.file, key.width, key.height, order);
      return Store(key, raster);
    }
    bool uploading = std::any_of(pending.begin(), pending.end(), [&](auto& d) { return d.first == key; });
    if (!uploading) queue->Request(key, true);
    wanted.insert(key);
    // Meanwhile the same picture at another size (the window was resized) stands in, stretched.
    TexEntry* best = nullptr;
    for (auto it = images.lower_bound(Key{s.file, 0, 0}); it != images.end() && it->first.file == s.file; ++it)
      if (!best || std::abs(it->second.w - key.width) < std::abs(best->w - key.width)) best = &it->second;
    if (best) best->lastUsed = frame;
    else missing = true;
    return best;
  }

  // A raster becomes a texture (and its pixels go); a failed one is logged once.
  TexEntry* Store(const Key& key, pictures::Raster& raster) {
    if (!raster.ok()) {
      if (failed.insert(key.file).second) Debug::LogError("Cannot draw " + key.file + ": " + raster.error);
      return nullptr;
    }
    TexEntry e;
    const Uint32 format = raster.order == pictures::PixelOrder::Abgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    e.tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, raster.width, raster.height);
    if (!e.tex || SDL_UpdateTexture(e.tex, nullptr, raster.pixels.data(), raster.width * 4) != 0) {
      if (failed.insert(key.file).second) Debug::LogError("Cannot make a texture of " + key.file + ": " + SDL_GetError());
      if (e.tex) SDL_DestroyTexture(e.tex);
      return nullptr;
    }
    raster.pixels = {};
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    e.w = raster.width;
    e.h = raster.height;
    e.opaque = raster.opaque;
    e.opaqueW = raster.opaqueWidth;
    e.opaqueH = raster.opaqueHeight;
    e.bytes = size_t(e.w) * size_t(e.h) * 4;
    e.lastUsed = frame;
    imageBytes += e.bytes;
    auto [it, added] = images.insert_or_assign(key, e);
    return &it->second;
  }

  // The rasters the background thread finished become textures, a few megabytes a frame; the
  // rest wait for the next.
  void Upload() {
    for (auto& d : queue->TakeDone()) pending.push_back(std::move(d));
    size_t bytes = 0, used = 0;
    for (; used < pending.size() && (bytes < kUploadBytesPerFrame || uploadAll); ++used) {
      auto& [key, raster] = pending[used];
      bytes += raster.pixels.size() * 4;
      if (images.count(key) == 0) Store(key, raster);
    }
    pending.erase(pending.begin(), pending.begin() + long(used));
    uploadAll = false;
  }
  bool uploadAll = false;  // after WaitForPictures: the next frame has every picture
  std::vector<std::pair<Key, pictures::Raster>> pending;  // finished, not yet uploaded

  TTF_Font* Font(int px, bool bold, int outline) {
    auto key = std::make_tuple(px, bold, outline);
    if (auto it = fonts.find(key); it != fonts.end()) {
      it->second.lastUsed = frame;
      return it->second.font;
    }
    if (fontFailed) return nullptr;
    TTF_Font* f = fontBytes.Open(px);
    if (!f) {
      fontFailed = true;
      Debug::LogError("Cannot open the font " + fontPath + ": " + TTF_GetError());
      return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // Fitting a label tries several sizes in one frame: a face used this frame stays open, since
    // the caller may still hold it.
    if (fonts.size() >= 24) {
      auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                     [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
      if (oldest->second.lastUsed < frame) {
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
      }
    }
    fonts[key] = {f, frame};
    return f;
  }


  void PlanText(const Text& text, const DrawItem& item, const Affine& T, float k, Rgba col) {
    if (text.text.empty()) return;
    int px = std::clamp(int(std::lround(text.fontSize * k)), 1, 512);
    int ol = 0;
    Rgba olc{0, 0, 0, 0};
    if (text.outlineColor.a > 0 && text.outlineWidth > 0) {
      ol = std::max(1, int(std::lround(text.outlineWidth * k)));
      float tint = text.tintMultiplier;
      olc = {ToByte(text.outlineColor.r * tint), ToByte(text.outlineColor.g * tint), ToByte(text.outlineColor.b * tint),
             ToByte(text.outlineColor.a)};
    }
    int rectW = int(std::lround(item.local.width * k)), rectH = int(std::lround(item.local.height * k));
    char head[240];
    std::snprintf(head, sizeof head, "%d|%d|%02x%02x%02x|%02x%02x%02x%02x|%d|%d|%d|%d|%d|%.3f|%.2f|%.2f|%d|%.2f|%.4f|", px,
                  text.bold ? 1 : 0, col.r, col.g, col.b, olc.r, olc.g, olc.b, olc.a, ol, int(text.alignment),
                  text.wrap ? 1 : 0, rectW, rectH, text.lineSpacing, text.padding.x, text.padding.y, text.minFontSize,
                  text.lineHeight, k);
    std::string key = head + text.text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      TextEntry e;
      if (!LayOutText(text, px, ol, col, olc, rectW, rectH, k, e)) return;
      it = texts.emplace(key, e).first;
      textBytes += e.t.bytes;
    }
    TextEntry& e = it->second;
    e.t.lastUsed = frame;
    // The texture's place in the graphic's local space (y up): pixels from the rect's top-left / k.
    const Rect& L = item.local;
    float x0 = L.x + e.minX / k, yTop = L.y + L.height - e.minY / k;
    float w = e.t.w / k, h = e.t.h / k;
    Vector2 tl = T.Apply({x0, yTop}), tr = T.Apply({x0 + w, yTop}), bl = T.Apply({x0, yTop - h});
    if (Meets(tl, tr, bl)) plan.push_back({&e.t, tl, tr, bl, {255, 255, 255, col.a}, false});
  }

  bool LayOutText(const Text& text, int px, int ol, Rgba col, Rgba olc, int rectW, int rectH, float k, TextEntry& out) {
    auto fontAt = [&](int size) { return Font(size, text.bold, 0); };
    const text::FittedText fitted = FitLabel(text, px, ol, rectW, rectH, k, fontAt);
    px = fitted.size;
    TTF_Font* outlineFont = ol > 0 ? Font(px, text.bold, ol) : nullptr;
    TTF_Font* font = Font(px, text.bold, 0);
    if (!font || (ol > 0 && !outlineFont)) return false;
    const std::vector<std::string>& lines = fitted.lines;
    const int padX = std::max(0, int(std::lround(text.padding.x * k)));
    const int padY = std::max(0, int(std::lround(text.padding.y * k)));
    const int fh = TTF_FontHeight(font);
    // On ruled lines every line takes its band and sits in the band's middle.
    const int band = text.lineHeight > 0 ? std::max(fh, int(std::lround(text.lineHeight * k))) : 0;
    const int skip = band > 0 ? band : std::max(1, int(std::lround(TTF_FontLineSkip(font) * text.lineSpacing)));
    const int glyphTop = band > 0 ? (band - fh) / 2 : 0;
    int n = int(lines.size());
    int block = band > 0 ? n * band + 2 * ol : (n - 1) * skip + fh + 2 * ol;
    int a = int(text.alignment);
    int col3 = a % 3, row3 = a / 3;
    const int innerW = rectW - 2 * padX, innerH = rectH - 2 * padY;
    int y0 = padY + (row3 == 0 ? 0 : row3 == 1 ? (innerH - block) / 2 : innerH - block);
    std::vector<int> xs(n), ws(n);
    int minX = 1 << 30, maxX = -(1 << 30);
    for (int i = 0; i < n; ++i) {
      ws[i] = TextWidth(font, lines[i]) + 2 * ol;
      xs[i] = padX + (col3 == 0 ? 0 : col3 == 1 ? (innerW - ws[i]) / 2 : innerW - ws[i]);
      minX = std::min(minX, xs[i]);
      maxX = std::max(maxX, xs[i] + ws[i]);
    }
    int W = std::max(1, maxX - minX), H = std::max(1, block);
    if (W > kMaxTextureSide * 2 || H > kMaxTextureSide * 2) {
      Debug::LogWarning("Text too large to draw: " + text.text.substr(0, 40));
      return false;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return false;
    SDL_FillRect(surf, nullptr, 0);
    SDL_Color fill{col.r, col.g, col.b, 255};
    SDL_Color edge{olc.r, olc.g, olc.b, 255};
    for (int i = 0; i < n; ++i) {
      if (lines[i].empty()) continue;
      int lx = xs[i] - minX, ly = i * skip + glyphTop;
      if (outlineFont) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, lines[i].c_str(), edge)) {
          BlendOver(surf, s, lx, ly, olc.a / 255.f);
          SDL_FreeSurface(s);
        }
      }
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fill)) {
        BlendOver(surf, s, lx + ol, ly + ol, 1.f);
        SDL_FreeSurface(s);
      }
    }
    out.t.tex = SDL_CreateTextureFromSurface(r, surf);
    SDL_FreeSurface(surf);
    if (!out.t.tex) return false;
    SDL_SetTextureBlendMode(out.t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.t.tex, SDL_ScaleModeLinear);
    out.t.w = W;
    out.t.h = H;
    out.t.bytes = size_t(W) * size_t(H) * 4;
    out.t.lastUsed = frame;
    out.minX = minX;
    out.minY = y0;
    return true;
  }


  // Least recently drawn first, never what this frame drew nor (while the total is under
  // `hardBudget`) what was drawn in the last `recent` frames.
  template <class Map, class Get>
  void EvictFrom(Map& m, size_t& bytes, size_t keep, size_t hardBudget, long recent, Get get) {
    if (bytes <= keep) return;
    std::vector<std::pair<long, typename Map::key_type>> order;
    for (auto& [k, e] : m)
      if (get(e).lastUsed < frame) order.emplace_back(get(e).lastUsed, k);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, k] : order) {
      if (bytes <= keep) break;
      if (used >= frame - recent && bytes <= hardBudget) break;
      auto it = m.find(k);
      bytes -= get(it->second).bytes;
      SDL_DestroyTexture(get(it->second).tex);
      m.erase(it);
    }
  }

  void Evict() {
    // While new pictures come in (a scene changing), what this frame does not draw makes room
    // for them at once rather than half a second later.
    const long recent = wanted.empty() && pending.empty() ? kRecentFrames : 0;
    EvictFrom(images, imageBytes, kKeepImageBytes, kImageBudget, recent, [](TexEntry& e) -> TexEntry& { return e; });
    // Texts change often (counters, languages): one not drawn for a few seconds goes anyway.
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.t.lastUsed > kTextFrames) {
        textBytes -= it->second.t.bytes;
        SDL_DestroyTexture(it->second.t.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
    EvictFrom(texts, textBytes, kKeepTextBytes, kTextBudget, kRecentFrames,
              [](TextEntry& e) -> TexEntry& { return e.t; });
  }
};

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath, Rasterising rasterising, uint32_t targetFormat)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontPath), rasterising, targetFormat)) {}
Renderer::~Renderer() = default;

void Renderer::DrawScreen(int outW, int outH) { impl_->Draw(outW, outH, true); }
void Renderer::DrawViewport(int outW, int outH) { impl_->Draw(outW, outH, false); }
void Renderer::WaitForPictures() {
  if (!impl_->queue) return;
  impl_->queue->WaitIdle();
  impl_->uploadAll = true;
}
bool Renderer::lastFrameHeld() const { return impl_->held; }
size_t Renderer::cachedTextures() const { return impl_->images.size() + impl_->texts.size(); }
size_t Renderer::cachedBytes() const { return impl_->imageBytes + impl_->textBytes; }

}  // namespace kz::sdl
