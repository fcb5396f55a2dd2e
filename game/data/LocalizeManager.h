#pragma once
// The display language and the four string tables. The language is settled once, at the first
// boot, from the device's language and kept in the save key "Localize".
#include <map>
#include <string>

#include "game/scenes/MonoSingleton.h"

class LocalizeManager : public MonoSingleton<LocalizeManager> {
 public:
  std::string languageType;
  bool IsInitialized = false;

  static inline std::map<std::string, std::string> jpDict;
  static inline std::map<std::string, std::string> enDict;
  static inline std::map<std::string, std::string> cnDict;
  static inline std::map<std::string, std::string> twDict;

  // Boot: the stored language, or (first boot) the device's, which is then stored.
  // The setting that carries a language chosen on the command line ("Japanese", "English",
  // "SChinese" or "TChinese"); SetLanguage stores it under "Localize".
  static constexpr const char* kLanguageSetting = "LANGUAGE";
  void SetLanguage();
  // The stored language, read from the save store on every call.
  std::string GetLanguage();
  // "TChinese" for a Traditional Chinese device, "SChinese" for every other language.
  static std::string GetSystemLanguage();

  // The text of `id` in the current language; the id itself when the table lacks it. In both,
  // every backslash-n becomes a line break.
  std::string GetLocalizedText(const std::string& id);
  std::string GetLocalizedText(const std::string& id, const std::string& language);
  // Loads the four tables, once per instance.
  void LoadTextDictionary();
};
