#pragma once
// Resources by path without extension, under assets/Resources ("Sprite/ItemImage/item_26").
// A missing resource yields null; callers log and go on. Loaded resources are cached.
// New resource kinds (animator controllers, ...) specialise ResourceTraits<T>.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace kz {

// A picture: an SVG (rasterised at its own width and height) or a PNG. Pixels are the
// renderer's business; the engine only needs the file and the native size.
struct Sprite {
  std::string path;  // resource path
  std::string file;  // file on disk
  int width = 0;
  int height = 0;
  Vector2 rectSize() const { return {float(width), float(height)}; }
};
struct Texture2D : Sprite {};

struct AudioClip {
  std::string path;
  std::string file;
  float length = 0;  // seconds (0 when the format does not say)
};

struct TextAsset {
  std::string path;
  std::string text;
};

// A data asset: a JSON record typed by the caller.
struct DataAsset {
  std::string path;
  nlohmann::json data;
};

// An object template: the parsed description; instantiate with Object::Instantiate.
struct Prefab {
  std::string path;
  std::string file;
  nlohmann::json root;  // the template's root object description
};

template <class T>
struct ResourceTraits;  // static std::shared_ptr<T> Load(const std::string& path);

template <>
struct ResourceTraits<Sprite> { static std::shared_ptr<Sprite> Load(const std::string& path); };
template <>
struct ResourceTraits<Texture2D> { static std::shared_ptr<Texture2D> Load(const std::string& path); };
template <>
struct ResourceTraits<AudioClip> { static std::shared_ptr<AudioClip> Load(const std::string& path); };
template <>
struct ResourceTraits<TextAsset> { static std::shared_ptr<TextAsset> Load(const std::string& path); };
template <>
struct ResourceTraits<DataAsset> { static std::shared_ptr<DataAsset> Load(const std::string& path); };
template <>
struct ResourceTraits<Prefab> { static std::shared_ptr<Prefab> Load(const std::string& path); };

namespace Resources {
// The file for a resource path with one of the given extensions (".svg", ...), or "" when none.
std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
std::string ResourcesRoot();

std::shared_ptr<void> CacheGet(std::type_index type, const std::string& path);
void CachePut(std::type_index type, const std::string& path, std::shared_ptr<void> value);
void ClearCache();

template <class T>
std::shared_ptr<T> Load(const std::string& path) {
  if (auto hit = CacheGet(typeid(T), path)) return std::static_pointer_cast<T>(hit);
  auto loaded = ResourceTraits<T>::Load(path);
  if (loaded) CachePut(typeid(T), path, loaded);
  return loaded;
}

// The largest side a picture may declare. The screen is 640 × 1136: nothing the game draws needs
// more, and a picture claiming 50,000 px would be rasterised (or laid out) at that size.
constexpr int kMaxPictureSide = 4096;

// Native size of an SVG (width/height attributes, else viewBox), PNG (IHDR) or JPEG (its frame
// header); false when unreadable.
bool ReadImageSize(const std::string& file, int& width, int& height);
// Length of a PCM WAV file in seconds; 0 when unknown.
float ReadWavLength(const std::string& file);
}  // namespace Resources

}  // namespace kz
