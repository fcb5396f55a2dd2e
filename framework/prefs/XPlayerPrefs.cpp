/*
 * Gives the program one shared key-value store, loaded at first use. Reads and writes go through
 * Model(), which runs Init() and hands out the model in memory; setters pass through TrySet, which
 * turns exceptions into a log line and a false result. Nothing reaches the disk until Save() hands
 * the store to the model's background writer. The state is static, so Unload() has to clear it
 * before the file can be read again.
 */
#include "framework/prefs/XPlayerPrefs.h"

#include <filesystem>

#include "framework/prefs/XPlayerPrefsAppListener.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

void XPlayerPrefs::Init() {
  if (isLoaded) return;
  XPlayerPrefsAppListener::EnsureListener();
  auto model = std::make_unique<XPlayerPrefsSaveModel>();
  model->LoadFromData(GetSaveDirectory(), SaveFileName);
  // The model is put in place only after loading returns, and the flag is set last. If loading
  // throws, the next call tries again, and Model() never dereferences an empty pointer.
  saveModel = std::move(model);
  isLoaded = true;
}

std::string XPlayerPrefs::GetSaveDirectory() { return kz::Application::persistentDataPath(); }

std::string XPlayerPrefs::GetSavePath() {
  return (std::filesystem::path(GetSaveDirectory()) / SaveFileName).string();
}

XPlayerPrefsSaveModel& XPlayerPrefs::Model() {
  Init();
  return *saveModel;
}

void XPlayerPrefs::SetInt(const std::string& key, int value) { TrySet("SetInt", [&] { Model().SetInt(key, value); }); }
void XPlayerPrefs::SetFloat(const std::string& key, float value) {
  TrySet("SetFloat", [&] { Model().SetFloat(key, value); });
}
void XPlayerPrefs::SetBool(const std::string& key, bool value) { TrySet("SetBool", [&] { Model().SetBool(key, value); }); }
void XPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  TrySet("SetString", [&] { Model().SetString(key, value); });
}
void XPlayerPrefs::SetVector2(const std::string& key, kz::Vector2 value) {
  TrySet("SetVector2", [&] { Model().SetVector2(key, value); });
}
void XPlayerPrefs::SetVector3(const std::string& key, kz::Vector3 value) {
  TrySet("SetVector3", [&] { Model().SetVector3(key, value); });
}

// Each caller fetches Model() inside the action, so an exception from the first load is caught
// here as well as one from the store itself. The plain Set operations drop the result, which
// leaves the log line as their only sign of failure.
template <class Store>
bool XPlayerPrefs::TrySet(const char* operation, Store&& store) {
  try {
    store();
    return true;
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("[XPlayerPrefs]") + operation + " failed: " + e.what());
    return false;
  }
}

bool XPlayerPrefs::TrySetInt(const std::string& key, int value) {
  return TrySet("TrySetInt", [&] { Model().SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(const std::string& key, float value) {
  return TrySet("TrySetFloat", [&] { Model().SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(const std::string& key, bool value) {
  return TrySet("TrySetBool", [&] { Model().SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(const std::string& key, const std::string& value) {
  return TrySet("TrySetString", [&] { Model().SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(const std::string& key, kz::Vector2 value) {
  return TrySet("TrySetVector2", [&] { Model().SetVector2(key, value); });
}
bool XPlayerPrefs::TrySetVector3(const std::string& key, kz::Vector3 value) {
  return TrySet("TrySetVector3", [&] { Model().SetVector3(key, value); });
}

int XPlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Model().GetInt(key, defaultValue); }
float XPlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Model().GetFloat(key, defaultValue); }
std::string XPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Model().GetString(key, defaultValue);
}
kz::Vector2 XPlayerPrefs::GetVector2(const std::string& key, kz::Vector2 defaultValue) {
  return Model().GetVector2(key, defaultValue);
}
kz::Vector3 XPlayerPrefs::GetVector3(const std::string& key, kz::Vector3 defaultValue) {
  return Model().GetVector3(key, defaultValue);
}

bool XPlayerPrefs::HasKey(const std::string& key) { return Model().HasKey(key); }
// Changes memory only; the key is still in the file until the next Save().
void XPlayerPrefs::DeleteKey(const std::string& key) { Model().RemoveKey(key); }

void XPlayerPrefs::DeleteAll() {
  Model().DeleteAll();
  Save();
}

void XPlayerPrefs::Save() {
  // Loads first, so that a save before any other use writes back the file's values instead of an
  // empty store.
  Init();
  // Set once and passed on as a copy, so it serves later saves too. It runs on the writer's
  // thread.
  if (!saveCompletion) saveCompletion = [] { kz::Debug::Log("XPlayerPref Data saved."); };
  saveModel->Save(GetSaveDirectory(), SaveFileName, saveCompletion);
}

void XPlayerPrefs::Unload() {
  // Must come before the reset and any reload: the next load has to see the last save, and it
  // deletes the temporary file that a running write would still need. Values set since the last
  // Save() are lost.
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  saveModel.reset();
  isLoaded = false;
}
