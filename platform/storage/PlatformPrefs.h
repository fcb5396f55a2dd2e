#pragma once
// The platform's own small preference store (the device's "player preferences"): named
// strings, ints and floats in one JSON file, "platformprefs.json" in the persistent data
// directory. Changes live in memory until Save(). Thread-safe.
//
// Save() writes a temporary file beside the real one, flushes it to disk and renames it into
// place, keeping the previous good file as "platformprefs.json.bak"; a damaged file is logged
// and the backup is read instead, so an interrupted write never loses the preferences.
#include <string>

namespace kz::PlatformPrefs {

std::string GetString(const std::string& key, const std::string& defaultValue = "");
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

// Writes the store to its file; false (and an error logged) when that failed.
bool Save();

// The file in the current persistent data directory.
std::string FilePath();
// Forgets what is in memory; the next call reads the file again (as a new run would).
// Also happens by itself when the persistent data directory changes.
void Reload();

}  // namespace kz::PlatformPrefs
