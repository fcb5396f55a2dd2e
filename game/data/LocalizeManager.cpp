/*
 * Settles the display language, keeps it in the save store and looks up texts in four static
 * string tables. SetLanguage prefers a language given in the settings, then the stored one, then
 * the device's. Lookups ask the store through GetLanguage and not languageType, so they follow
 * whatever is stored at that moment. The first lookup on an instance loads the tables, so no
 * separate load call is needed beforehand.
 */
#include "game/data/LocalizeManager.h"

#include <algorithm>
#include <cctype>

#include "framework/native/FrameworkUtils.h"
#include "game/data/DataManager.h"
#include "game/defs/LocalizeConsts.h"
#include "game/defs/SaveKeyConsts.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"

namespace {
// Brings tags to one form, "zh_Hant_TW" to "zh-hant-tw", so that the tests below need only one
// case and one separator. The lambda takes an unsigned char because std::tolower is undefined for
// negative values other than EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::replace(s.begin(), s.end(), '_', '-');
  return s;
}

// Traditional Chinese: the script subtag Hant, or a Chinese tag of a region that writes it.
bool IsTraditionalChinese(const std::string& tag) {
  std::string t = Lower(tag);
  if (t == "chinesetraditional") return true;
  // Only "zh" alone or followed by a hyphen goes on; "zha" is turned down by its third character.
  if (t.rfind("zh", 0) != 0 || (t.size() > 2 && t[2] != '-')) return false;
  if (t.find("-hant") != std::string::npos) return true;
  // The script is decided before the region, so "zh-Hans-HK" counts as Simplified although its
  // region is in the list below.
  if (t.find("-hans") != std::string::npos) return false;
  // Only the end of the tag is compared. The length test keeps size() - 3 from wrapping on a bare
  // "zh".
  for (const char* region : {"-tw", "-hk", "-mo"})
    if (t.size() >= 5 && t.compare(t.size() - 3, 3, region) == 0) return true;
  return false;
}

void LoadTable(const char* path, std::map<std::string, std::string>& table) {
  auto asset = kz::Resources::Load<kz::TextAsset>(path);
  if (!asset) {
    kz::Debug::LogError(std::string("LocalizeManager: no string table ") + path);
    return;
  }
  try {
    // When parsing throws, the assignment below is not reached and the table keeps its earlier
    // content.
    auto parsed = FrameworkUtils::JsonDeserialize<std::map<std::string, std::string>>(asset->text);
    table = parsed ? std::move(*parsed) : std::map<std::string, std::string>();
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("LocalizeManager: ") + path + " is not a table of strings: " + e.what());
  }
}

std::string ReplaceLineBreaks(std::string s) {
  // The two characters shrink to one, so the search goes on at + 1, right behind the new line
  // break.
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
  return s;
}
}  // namespace

void LocalizeManager::SetLanguage() {
  // A desktop player's choice (`kuzaro --language NAME`) is stored as the language; without it
  // the choice made at the first start stays.
  const std::string chosen = kz::Settings::Get(kLanguageSetting);
  if (!chosen.empty()) {
    const auto& names = LocalizeTypeConsts::List;
    if (std::find(names.begin(), names.end(), chosen) != names.end())
      DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, chosen);
    else
      kz::Debug::LogWarning(std::string(kLanguageSetting) + ": unknown language \"" + chosen + "\"");
  }
  // Read only after the choice above is stored, so a valid choice takes effect in this same start,
  // while an unknown one leaves the earlier language in force.
  std::string stored = DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Localize);
  if (stored.empty()) {
    languageType = GetSystemLanguage();
    // Storing it is needed because GetLanguage reads the store. It also pins the language: a later
    // change on the device has no effect.
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, languageType);
  } else {
    languageType = stored;
  }
  kz::Debug::Log("言語 : " + languageType);
}

std::string LocalizeManager::GetLanguage() {
  return DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Localize);
}

std::string LocalizeManager::GetSystemLanguage() {
  return IsTraditionalChinese(kz::Application::systemLanguage()) ? LocalizeTypeConsts::ZHTW
                                                                 : LocalizeTypeConsts::ZHCN;
}

std::string LocalizeManager::GetLocalizedText(const std::string& id) { return GetLocalizedText(id, GetLanguage()); }

std::string LocalizeManager::GetLocalizedText(const std::string& id, const std::string& language) {
  if (!IsInitialized) LoadTextDictionary();
  const std::map<std::string, std::string>* table = nullptr;
  if (language == LocalizeTypeConsts::JA) table = &jpDict;
  else if (language == LocalizeTypeConsts::EN) table = &enDict;
  else if (language == LocalizeTypeConsts::ZHCN) table = &cnDict;
  else if (language == LocalizeTypeConsts::ZHTW) table = &twDict;
  // Starting from the id covers both misses, a language without a table and a table without the
  // id. An entry that exists with an empty text is shown empty.
  std::string text = id;
  if (table)
    if (auto it = table->find(id); it != table->end()) text = it->second;
  return ReplaceLineBreaks(std::move(text));
}

void LocalizeManager::LoadTextDictionary() {
  if (IsInitialized) return;
  LoadTable(LocalizeTablePathConsts::JA, jpDict);
  LoadTable(LocalizeTablePathConsts::EN, enDict);
  LoadTable(LocalizeTablePathConsts::ZHCN, cnDict);
  LoadTable(LocalizeTablePathConsts::ZHTW, twDict);
  // Set even if a table failed to load, so a missing asset is not tried again at every lookup. The
  // flag belongs to the instance but the tables are static, so a new instance loads them over the
  // old ones.
  IsInitialized = true;
}

KZ_REGISTER(LocalizeManager, kz::Component, t) {
  t.Field("languageType", &LocalizeManager::languageType);
}
