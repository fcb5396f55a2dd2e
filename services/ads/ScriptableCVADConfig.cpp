/*
 * Builds the ad configuration from JSON and looks identifiers up in it. LoadAsset tries two paths
 * and hands what it finds to FromJson, which starts from the defaults and overwrites only the
 * members it can read. LoadConfigureJson can then replace the identifier list from a text
 * resource. Both sources of identifiers go through StringPairs, and GetAdConfigureID searches the
 * resulting list from the front, so its order matters. Malformed input is logged and leaves the
 * earlier values in place.
 */
#include "services/ads/ScriptableCVADConfig.h"

#include <algorithm>
#include <cctype>

#include "framework/native/FrameworkUtils.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace {

// Declared without a body, so ReadEnum on an enumeration that has no table below fails to compile.
template <class E>
struct EnumText;
template <>
struct EnumText<E_AndroidAdPlatform> {
  // The numbers differ by system: 2 is INMOBI here but MOBGI in the iOS table. Each table must
  // match its enumeration in the header.
  static constexpr std::pair<const char*, int> values[] = {{"NONE", 0}, {"CVADSDK", 1}, {"INMOBI", 2}, {"GOOGLE_ADMOB", 3}};
};
template <>
struct EnumText<E_IOSAdPlatform> {
  static constexpr std::pair<const char*, int> values[] = {{"NONE", 0}, {"INMOBI", 1}, {"MOBGI", 2}, {"GOOGLE_ADMOB", 3}};
};

// An enumeration member by name or number; other numbers are kept (they choose no network).
template <class E>
void ReadEnum(const nlohmann::json& data, const char* name, E& out, const std::string& where) {
  auto it = data.find(name);
  if (it == data.end()) return;
  // Only whole numbers pass: 7 is stored as it is, while 2.0 falls through to the error. Names
  // must match exactly, so "inmobi" is logged and the default stays.
  if (it->is_number_integer()) {
    out = static_cast<E>(it->get<int>());
    return;
  }
  if (it->is_string())
    for (auto& [text, value] : EnumText<E>::values)
      if (it->get<std::string>() == text) {
        out = static_cast<E>(value);
        return;
      }
  kz::Debug::LogError(where + ": " + name + " is not a platform: " + it->dump());
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has. The unsigned char parameters keep std::tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A JSON object of strings, in its order; throws on anything else.
std::vector<std::pair<std::string, std::string>> StringPairs(const nlohmann::ordered_json& j) {
  if (!j.is_object()) throw std::runtime_error("the identifiers are not a JSON object");
  // Filled locally and returned only when complete, so a throw halfway leaves the caller's list
  // untouched.
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [k, v] : j.items()) {
    if (!v.is_string()) throw std::runtime_error("the identifier \"" + k + "\" is not a string");
    out.emplace_back(k, v.get<std::string>());
  }
  return out;
}

// A text member of a GameADIDItems pair; missing, or of another form (logged), it reads as "".
std::string ItemText(const nlohmann::json& item, const char* name, const std::string& where) {
  auto it = item.find(name);
  if (it == item.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  kz::Debug::LogError(where + ": GameADIDItems: " + name + " is not a text: " + it->dump());
  return "";
}

}  // namespace

std::string ToString(E_AndroidAdPlatform p) {
  for (auto& [text, value] : EnumText<E_AndroidAdPlatform>::values)
    if (value == static_cast<int>(p)) return text;
  // A number without a name, which ReadEnum can store, is printed as digits.
  return std::to_string(static_cast<int>(p));
}

std::shared_ptr<ScriptableCVADConfig> ScriptableCVADConfig::LoadAsset() {
  auto asset = kz::Resources::Load<kz::DataAsset>(kAssetPath);
  if (!asset) asset = kz::Resources::Load<kz::DataAsset>(kAssetFolderPath);
  if (!asset) return nullptr;
  return FromJson(asset->data, asset->path);
}

std::shared_ptr<ScriptableCVADConfig> ScriptableCVADConfig::FromJson(const nlohmann::json& data,
                                                                      const std::string& where) {
  auto config = std::make_shared<ScriptableCVADConfig>();
  if (!data.is_object()) {
    kz::Debug::LogError(where + " is not a JSON object; the defaults serve");
    return config;
  }
  ReadEnum(data, "AndroidBannerPlatform", config->AndroidBannerPlatform, where);
  ReadEnum(data, "IOSBannerPlatform", config->IOSBannerPlatform, where);
  ReadEnum(data, "AndroidInstPlatform", config->AndroidInstPlatform, where);
  ReadEnum(data, "IOSInstPlatform", config->IOSInstPlatform, where);
  ReadEnum(data, "AndroidVideoPlatform", config->AndroidVideoPlatform, where);
  ReadEnum(data, "IOSVideoAdPlatform", config->IOSVideoAdPlatform, where);
  if (auto ids = data.find("AdConfigureIDs"); ids != data.end()) {
    try {
      // StringPairs takes ordered JSON, so the member is written out and parsed again. The source
      // type already keeps its keys sorted, so this list comes in key order.
      config->AdConfigureIDs = StringPairs(nlohmann::ordered_json::parse(ids->dump()));
    } catch (const std::exception& e) {
      kz::Debug::LogError(where + ": AdConfigureIDs: " + e.what());
    }
  }
  if (auto items = data.find("GameADIDItems"); items != data.end() && items->is_array())
    for (auto& item : *items)
      if (item.is_object())
        config->GameADIDItems.push_back({ItemText(item, "Key", where), ItemText(item, "Value", where)});
  return config;
}

void ScriptableCVADConfig::LoadConfigureJson() {
  auto text = kz::Resources::Load<kz::TextAsset>(kLocalDataPath);
  if (!text) return;
  LoadConfigureText(text->text);
}

void ScriptableCVADConfig::LoadConfigureText(const std::string& text) {
  try {
    auto parsed = FrameworkUtils::JsonDeserialize<nlohmann::ordered_json>(text);
    if (!parsed) return;
    // Replaces the whole list rather than merging: an identifier that only the asset had is gone
    // afterwards.
    AdConfigureIDs = StringPairs(*parsed);
  } catch (const std::exception& e) {
    kz::Debug::LogError(e.what());
  }
}

std::optional<std::string> ScriptableCVADConfig::GetAdConfigureID(const std::string& key) const {
  // An empty value is still returned as found; IsPresent is what treats it as absent.
  for (auto& [k, v] : AdConfigureIDs)
    if (EqualsIgnoreCase(k, key)) return v;
  return std::nullopt;
}
