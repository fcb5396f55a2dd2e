/*
 * Turns a resource path without extension into a loaded object. FindFile checks the path and
 * probes the given extensions, then a ResourceTraits loader fills a struct from the file it found.
 * Pictures and sounds keep only the file name and a size or length read from the file's header,
 * while texts, data assets and templates keep their contents. Loaders return null on failure and
 * never touch the cache: the Load template in the header asks it first and stores only successes,
 * so a failed path is tried again at the next request.
 */
#include "platform/core/Resources.h"

#include <cstdint>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/JsonText.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace kz {
namespace {
// The type is part of the key because one path can be loaded both as a Sprite and as a Texture2D,
// which are separate objects. It also tells the caller which type the void pointer may be cast
// back to.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
  return c;
}

// Binary mode keeps the bytes unchanged, which the offsets in the header readers rely on. Only a
// failure to open gives false; an empty file succeeds with empty text.
bool ReadAll(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Resource paths come from content files; keep them inside the resources folder.
bool SafeResourcePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  std::stringstream ss(path);
  std::string part;
  // Checks the parts one by one: "a//b" fails on its empty middle part and "a/../b" on "..", while
  // a name like "a..b" passes.
  while (std::getline(ss, part, '/'))
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}

// The first extension that exists decides: when that file is unreadable or too large the result is
// null, and no other extension is tried.
template <class T>
std::shared_ptr<T> LoadImageLike(const std::string& path, const std::vector<std::string>& exts) {
  std::string file = Resources::FindFile(path, exts);
  if (file.empty()) return nullptr;
  auto s = std::make_shared<T>();
  s->path = path;
  s->file = file;
  if (!Resources::ReadImageSize(file, s->width, s->height)) {
    Debug::LogError("Unreadable image " + file);
    return nullptr;
  }
  // The limit itself is allowed: a side of 4096 loads, 4097 is refused.
  if (s->width > Resources::kMaxPictureSide || s->height > Resources::kMaxPictureSide) {
    Debug::LogError("Picture " + file + " is " + std::to_string(s->width) + " x " + std::to_string(s->height) +
                    "; pictures larger than " + std::to_string(Resources::kMaxPictureSide) + " a side are refused");
    return nullptr;
  }
  return s;
}
}  // namespace

namespace Resources {
std::string ResourcesRoot() { return Application::assetsPath() + "/Resources"; }

std::string FindFile(const std::string& path, const std::vector<std::string>& extensions) {
  if (!SafeResourcePath(path)) return "";
  std::string base = ResourcesRoot() + "/" + path;
  // The order of the extensions is the order of preference. The error_code overload makes a
  // failing file check count as "not there" instead of throwing.
  for (auto& e : extensions) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(base + e, ec)) return base + e;
  }
  return "";
}

std::shared_ptr<void> CacheGet(std::type_index type, const std::string& path) {
  auto it = Cache().find({type, path});
  return it == Cache().end() ? nullptr : it->second;
}
void CachePut(std::type_index type, const std::string& path, std::shared_ptr<void> value) {
  Cache()[{type, path}] = std::move(value);
}
// Objects still held elsewhere live on through their shared_ptr; the next Load of the same path
// creates a second, separate object.
void ClearCache() { Cache().clear(); }

namespace {
// An SVG side in whole pixels; false for what no picture can be: not a number, less than a
// pixel, or beyond any int (converting such a float is undefined). Sides between the limit
// and that are read, so that loading can say how large the picture claims to be.
bool ToSide(float value, int& side) {
  // Rounds to the nearest pixel: 99.5 becomes 100 and 0.5 becomes 1, but 0.4 is rejected because
  // 0.9 is below 1.
  if (!std::isfinite(value) || value + 0.5f < 1.0f || value >= 1e9f) return false;
  side = int(value + 0.5f);
  return true;
}
}  // namespace

// The format is told from the content, not from the extension. On false, width or height may
// already have been overwritten, so callers must not use them.
bool ReadImageSize(const std::string& file, int& width, int& height) {
  std::string data;
  if (!ReadAll(file, data)) return false;
  // The 8-byte signature is followed by the first chunk's length and type, 4 bytes each, so the
  // width starts at 16, the height at 20, and 24 bytes are enough.
  if (data.size() >= 24 && std::memcmp(data.data(), "\x89PNG", 4) == 0) {
    auto be32 = [&](size_t o) {
      return (uint32_t(uint8_t(data[o])) << 24) | (uint32_t(uint8_t(data[o + 1])) << 16) |
             (uint32_t(uint8_t(data[o + 2])) << 8) | uint32_t(uint8_t(data[o + 3]));
    };
    width = int(be32(16));
    height = int(be32(20));
    // A value of 2^31 or more turns negative in the int and is rejected here as well.
    return width > 0 && height > 0;
  }
  if (data.size() >= 4 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xD8) {
    // JPEG: walk the segments to the first start-of-frame marker, which holds the size.
    size_t p = 2;
    // The loop reads up to data[p + 8], hence the 9 bytes required.
    while (p + 9 <= data.size()) {
      if (uint8_t(data[p]) != 0xFF) return false;
      const uint8_t marker = uint8_t(data[p + 1]);
      // Extra 0xFF bytes may pad the space before a marker; step over them one at a time.
      if (marker == 0xFF) {
        ++p;
        continue;
      }
      const size_t length = (size_t(uint8_t(data[p + 2])) << 8) | uint8_t(data[p + 3]);
      // C4, C8 and CC lie inside the range but do not start a frame, so they are skipped like
      // other segments.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        // After the marker and length (4 bytes) comes one byte of sample precision, then the
        // height, and only then the width.
        height = (int(uint8_t(data[p + 5])) << 8) | uint8_t(data[p + 6]);
        width = (int(uint8_t(data[p + 7])) << 8) | uint8_t(data[p + 8]);
        return width > 0 && height > 0;
      }
      // The length counts its own two bytes but not the marker's two: a length of 16 moves p by
      // 18. Less than 2 is malformed.
      if (length < 2) return false;
      p += 2 + length;
    }
    return false;
  }
  // SVG: the root element's width/height, else its viewBox.
  size_t svg = data.find("<svg");
  if (svg == std::string::npos) return false;
  size_t end = data.find('>', svg);
  std::string tag = data.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
  // The leading \\s demands whitespace before the name, so "stroke-width" is not taken for
  // "width". The expressions are static to be compiled only once.
  static const std::regex kWidth("\\swidth\\s*=\\s*\"([^\"]*)\""), kHeight("\\sheight\\s*=\\s*\"([^\"]*)\""),
      kViewBox("\\sviewBox\\s*=\\s*\"([^\"]*)\"");
  auto attr = [&](const std::regex& re, std::string& out) {
    std::smatch m;
    if (std::regex_search(tag, m, re)) {
      out = m[1];
      return true;
    }
    return false;
  };
  std::string w, h, vb;
  if (attr(kWidth, w) && attr(kHeight, h)) {
    // stof reads the leading number, so "64px" gives 64, and throws when there is none. A throw or
    // a rejected side falls through to the viewBox.
    try {
      if (ToSide(std::stof(w), width) && ToSide(std::stof(h), height)) return true;
    } catch (...) {
    }
  }
  if (attr(kViewBox, vb)) {
    std::istringstream ss(vb);
    float x, y, vw, vh;
    if (ss >> x >> y >> vw >> vh) return ToSide(vw, width) && ToSide(vh, height);
  }
  return false;
}

// Divides the size of the data chunk by the byte rate of the fmt chunk: 352,800 bytes at 176,400
// bytes per second last 2 seconds. Anything that is not RIFF/WAVE gives 0.
float ReadWavLength(const std::string& file) {
  std::string data;
  if (!ReadAll(file, data) || data.size() < 44 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0)
    return 0;
  auto le32 = [&](size_t o) {
    return uint32_t(uint8_t(data[o])) | (uint32_t(uint8_t(data[o + 1])) << 8) | (uint32_t(uint8_t(data[o + 2])) << 16) |
           (uint32_t(uint8_t(data[o + 3])) << 24);
  };
  uint32_t byteRate = 0, dataLen = 0;
  // Skips "RIFF", the overall size and "WAVE"; the chunks start at 12.
  size_t pos = 12;
  while (pos + 8 <= data.size()) {
    std::string id = data.substr(pos, 4);
    uint32_t len = le32(pos + 4);
    if (id == "fmt " && pos + 20 <= data.size()) byteRate = le32(pos + 16);  // the byte rate's four bytes
    if (id == "data") {
      dataLen = len;
      break;
    }
    // Chunks are padded to an even size: one of 5 bytes advances pos by 8 + 5 + 1 = 14.
    pos += 8 + std::size_t(len) + (len & 1);  // in size_t: a length near 4 GiB must not wrap to 0
  }
  // The walk stops at the data chunk, so a rate is known only if fmt came before it.
  return byteRate ? float(dataLen) / float(byteRate) : 0.f;
}
}  // namespace Resources

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::string& path) {
  return LoadImageLike<Sprite>(path, {".svg", ".png"});
}
std::shared_ptr<Texture2D> ResourceTraits<Texture2D>::Load(const std::string& path) {
  return LoadImageLike<Texture2D>(path, {".png", ".svg"});
}

// A length of 0 is not a failure: an .ogg clip still loads, just without a known length.
std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::string& path) {
  std::string file = Resources::FindFile(path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  auto c = std::make_shared<AudioClip>();
  c->path = path;
  c->file = file;
  c->length = Resources::ReadWavLength(file);
  return c;
}

std::shared_ptr<TextAsset> ResourceTraits<TextAsset>::Load(const std::string& path) {
  std::string file = Resources::FindFile(path, {".txt", ".json", ".bytes", ".xml"});
  if (file.empty()) return nullptr;
  auto t = std::make_shared<TextAsset>();
  t->path = path;
  if (!ReadAll(file, t->text)) return nullptr;
  return t;
}

std::shared_ptr<DataAsset> ResourceTraits<DataAsset>::Load(const std::string& path) {
  std::string file = Resources::FindFile(path, {".json"});
  if (file.empty()) return nullptr;
  std::string text;
  if (!ReadAll(file, text)) return nullptr;
  auto d = std::make_shared<DataAsset>();
  d->path = path;
  try {
    d->data = JsonText::Parse(text);
  } catch (const std::exception& e) {
    Debug::LogError("Data asset " + file + " is not valid JSON: " + e.what());
    return nullptr;
  }
  return d;
}

std::shared_ptr<Prefab> ResourceTraits<Prefab>::Load(const std::string& path) {
  std::string file = Resources::FindFile(path, {".json"});
  if (file.empty()) return nullptr;
  std::string text;
  if (!ReadAll(file, text)) return nullptr;
  auto p = std::make_shared<Prefab>();
  p->path = path;
  p->file = file;
  try {
    auto j = JsonText::Parse(text);
    // Checked before the copy so that a Prefab that loads always has an object as its root; other
    // top-level keys are dropped.
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
      Debug::LogError("Template " + file + " has no \"root\" object");
      return nullptr;
    }
    p->root = j["root"];
  } catch (const std::exception& e) {
    Debug::LogError("Template " + file + " is not valid JSON: " + e.what());
    return nullptr;
  }
  return p;
}

}  // namespace kz
