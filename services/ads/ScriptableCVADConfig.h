#pragma once
// The ad configuration: which network serves each kind of ad (data asset "CVAdConfigData"),
// and the networks' placement identifiers (text resource "AndroidConfig/CVADLocalData", a
// JSON object of strings such as {"admob.appid": "...", "admob.inst": "..."}).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

enum class E_AndroidAdPlatform { NONE = 0, CVADSDK = 1, INMOBI = 2, GOOGLE_ADMOB = 3 };
enum class E_IOSAdPlatform { NONE = 0, INMOBI = 1, MOBGI = 2, GOOGLE_ADMOB = 3 };

// A pair the asset can carry; nothing reads it.
struct GameADIDItem {
  std::string Key;
  std::string Value;
};

class ScriptableCVADConfig {
 public:
  static constexpr const char* kAssetPath = "CVAdConfigData";
  // Our build keeps its data assets in one folder; the asset is looked for there after the root.
  static constexpr const char* kAssetFolderPath = "ScriptableObjects/CVAdConfigData";
  static constexpr const char* kLocalDataPath = "AndroidConfig/CVADLocalData";

  E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::CVADSDK;
  E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::GOOGLE_ADMOB;
  E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::CVADSDK;
  E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::GOOGLE_ADMOB;
  E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::CVADSDK;
  E_IOSAdPlatform IOSVideoAdPlatform = E_IOSAdPlatform::MOBGI;
  // In the order the resource lists them (the first key matching ignoring case wins).
  std::vector<std::pair<std::string, std::string>> AdConfigureIDs;
  std::vector<GameADIDItem> GameADIDItems;

  // The data asset, or none when it is missing. A member of the wrong form keeps its default
  // (logged); a missing member keeps its default silently.
  static std::shared_ptr<ScriptableCVADConfig> LoadAsset();
  static std::shared_ptr<ScriptableCVADConfig> FromJson(const nlohmann::json& data, const std::string& where);

  // Fills AdConfigureIDs from the text resource; absent resource: nothing; a parse error is
  // logged with its message and the identifiers stay as they were.
  void LoadConfigureJson();
  // The same from a text (the resource's contents).
  void LoadConfigureText(const std::string& text);

  // The value of the first key equal to `key` ignoring case; none when there is no such key.
  std::optional<std::string> GetAdConfigureID(const std::string& key) const;

  // "missing, empty or "0" counts as absent".
  static bool IsPresent(const std::optional<std::string>& id) { return id && !id->empty() && *id != "0"; }
};

std::string ToString(E_AndroidAdPlatform p);
