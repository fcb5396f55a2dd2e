#pragma once
// Build settings (store ids, hosts, ad-layer switches...): read from assets/settings.json,
// overridable for one run with --set NAME=VALUE. Missing names read as the given fallback.
#include <map>
#include <string>

namespace kz::Settings {
// Loads (or reloads) the settings file; a bad file logs an error and leaves the settings empty.
void LoadFile(const std::string& path);
void Set(const std::string& name, const std::string& value);  // an override for this run
std::string Get(const std::string& name, const std::string& fallback = "");
int GetInt(const std::string& name, int fallback);
bool GetBool(const std::string& name, bool fallback);
bool Has(const std::string& name);
void Clear();
const std::map<std::string, std::string>& All();
}  // namespace kz::Settings
