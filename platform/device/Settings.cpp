/*
 * Keeps file values and run overrides in two separate maps and rebuilds a merged third after each
 * change; lookups read just that third map. Because the layers stay apart, reloading the file
 * leaves overrides in force, whichever came first. Typed reads parse the stored text on every
 * call.
 */
#include "platform/device/Settings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/log/Log.h"

namespace kz::Settings {
namespace {
std::map<std::string, std::string>& Values() {
  static std::map<std::string, std::string> v;
  return v;
}
std::map<std::string, std::string>& Overrides() {
  static std::map<std::string, std::string> v;
  return v;
}
std::map<std::string, std::string>& Merged() {
  static std::map<std::string, std::string> v;
  return v;
}
void Remerge() {
  Merged() = Values();
  // Overrides are written last, so they win: a file value of "1" with an override of "2" reads as
  // "2".
  for (auto& [k, v] : Overrides()) Merged()[k] = v;
}
}  // namespace

void LoadFile(const std::string& path) {
  Values().clear();
  std::ifstream in(path);
  if (!in) {
    Debug::LogError("Settings: cannot read " + path);
    Remerge();
    return;
  }
  try {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto j = JsonText::Parse(text);
    for (auto& [k, v] : j.items()) {
      if (k.rfind("//", 0) == 0) continue;  // comments in the file
      // Strings are stored without quotes and other values as JSON text, so true becomes "true"
      // and 5 becomes "5", forms that GetBool and GetInt parse.
      Values()[k] = v.is_string() ? v.get<std::string>() : v.dump();
    }
  } catch (const std::exception& e) {
    Debug::LogError("Settings: " + path + " is not valid JSON: " + e.what());
    Values().clear();
  }
  Remerge();
}

void Set(const std::string& name, const std::string& value) {
  Overrides()[name] = value;
  Remerge();
}
std::string Get(const std::string& name, const std::string& fallback) {
  auto it = Merged().find(name);
  return it == Merged().end() ? fallback : it->second;
}
int GetInt(const std::string& name, int fallback) {
  auto v = Get(name);
  if (v.empty()) return fallback;
  try {
    size_t used = 0;
    int r = std::stoi(v, &used);
    // Trailing text rejects the value: for "12px" stoi uses 2 of 4 characters, so the fallback is
    // returned.
    return used == v.size() ? r : fallback;
  } catch (...) {
    return fallback;
  }
}
bool GetBool(const std::string& name, bool fallback) {
  auto v = Get(name);
  if (v == "true" || v == "1" || v == "on" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "off" || v == "no") return false;
  return fallback;
}
bool Has(const std::string& name) { return Merged().count(name) != 0; }
void Clear() {
  Values().clear();
  Overrides().clear();
  Remerge();
}
const std::map<std::string, std::string>& All() { return Merged(); }
}  // namespace kz::Settings
