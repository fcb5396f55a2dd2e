#pragma once
// The framework's persistent key-value store, with its own file "xplayerprefs.sav" in the
// persistent data directory. Values live in memory; the file is read once per process (at the
// first use) and written only by Save(), in the background. Keys compare ignoring letter case;
// the six kinds of value are kept apart, so one key may hold an int and a string at once.
// Main loop only.
#include <functional>
#include <memory>
#include <string>

#include "framework/prefs/XPlayerPrefsSaveModel.h"
#include "platform/core/Math.h"

class XPlayerPrefs {
 public:
  static constexpr const char* SaveFileName = "xplayerprefs.sav";

  // Loads the file once per process; every operation below except the two path getters
  // starts with it.
  static void Init();
  static bool IsLoaded() { return isLoaded; }

  static std::string GetSaveDirectory();
  static std::string GetSavePath();

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetVector2(const std::string& key, kz::Vector2 value);
  static void SetVector3(const std::string& key, kz::Vector3 value);

  // As the Set operations; false (with the error logged) when storing failed.
  static bool TrySetInt(const std::string& key, int value);
  static bool TrySetFloat(const std::string& key, float value);
  static bool TrySetBool(const std::string& key, bool value);
  static bool TrySetString(const std::string& key, const std::string& value);
  static bool TrySetVector2(const std::string& key, kz::Vector2 value);
  static bool TrySetVector3(const std::string& key, kz::Vector3 value);

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static kz::Vector2 GetVector2(const std::string& key, kz::Vector2 defaultValue = {});
  static kz::Vector3 GetVector3(const std::string& key, kz::Vector3 defaultValue = {});

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Empties every pool and saves at once.
  static void DeleteAll();
  // Writes the file in the background; "XPlayerPref Data saved." is logged once it is written.
  static void Save();

  // The store in memory (after Init).
  static XPlayerPrefsSaveModel& Model();

  // Waits for the pending writes and forgets the store, so that the next operation reads the
  // file again: what a new run of the program would see.
  static void Unload();

 private:
  template <class Store>
  static bool TrySet(const char* operation, Store&& store);

  static inline bool isLoaded = false;
  static inline std::unique_ptr<XPlayerPrefsSaveModel> saveModel;
  static inline std::function<void()> saveCompletion;
};
