#pragma once
// The settings store's contents: six pools (string, float, int, bool, 2- and 3-component
// vectors), keys compared ignoring letter case, and the file "SAVE" "DATA" CRC-32 length JSON.
//
// Save() serialises on the caller's thread and hands the file image to one background writer,
// which writes the images in the order the saves were made, each under FWriteLock, into a
// temporary file that is then renamed over the old one: a crash or a full disk leaves the
// previous file whole.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/prefs/ReadWriteLockSlimExtend.h"
#include "framework/prefs/XPlayerPrefsValues.h"
#include "platform/core/Math.h"

class XPlayerPrefsSaveModel {
 public:
  // Set when a file was present but unusable (too short, wrong tags or checksum, unreadable).
  bool IsLoaded() const { return isLoaded; }

  int GetInt(const std::string& key, int defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool GetBool(const std::string& key, bool defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  kz::Vector2 GetVector2(const std::string& key, kz::Vector2 defaultValue) const;
  kz::Vector3 GetVector3(const std::string& key, kz::Vector3 defaultValue) const;

  // Int, string, bool and float records keep the key text of their first write; the vector
  // records take the text of the latest write.
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void SetBool(const std::string& key, bool value);
  void SetFloat(const std::string& key, float value);
  void SetVector2(const std::string& key, kz::Vector2 value);
  void SetVector3(const std::string& key, kz::Vector3 value);

  bool HasKey(const std::string& key) const;
  // Removes the key from every pool.
  void RemoveKey(const std::string& key);
  void DeleteAll();

  // Writes path/fileName in the background; onComplete runs on the writer thread, under the
  // lock, after a successful write. Errors are logged.
  void Save(const std::string& path, const std::string& fileName, std::function<void()> onComplete);
  // Replaces the pools with the file's (see the table of outcomes in the .cpp).
  void LoadFromData(const std::string& path, const std::string& fileName);

  // The JSON payload and the whole file image as Save would write them now.
  std::string ToJson() const;
  std::vector<std::uint8_t> FileImage() const;

  // Held in write mode by every file write of the process.
  static inline ReadWriteLock FWriteLock;
  // Blocks until every save requested so far has been written (or has failed).
  static void WaitForPendingWrites();

  const XPlayerPrefsPool<UString>& strPool() const { return strPool_; }
  const XPlayerPrefsPool<UFloat>& floatPool() const { return floatPool_; }
  const XPlayerPrefsPool<UInteger>& intPool() const { return intPool_; }
  const XPlayerPrefsPool<UBoolean>& boolPool() const { return boolPool_; }
  const XPlayerPrefsPool<UVector2>& vector2Pool() const { return vector2Pool_; }
  const XPlayerPrefsPool<UVector3>& vector3Pool() const { return vector3Pool_; }
  const std::string& savePath() const { return savePath_; }
  const std::string& saveName() const { return saveName_; }

  friend void to_json(nlohmann::ordered_json& j, const XPlayerPrefsSaveModel& model);
  // Any member order; unknown members and "IsLoaded" are ignored; a missing pool stays empty.
  friend void from_json(const nlohmann::ordered_json& j, XPlayerPrefsSaveModel& model);

 private:
  bool isLoaded = false;
  XPlayerPrefsPool<UString> strPool_;
  XPlayerPrefsPool<UFloat> floatPool_;
  XPlayerPrefsPool<UInteger> intPool_;
  XPlayerPrefsPool<UBoolean> boolPool_;
  XPlayerPrefsPool<UVector2> vector2Pool_;
  XPlayerPrefsPool<UVector3> vector3Pool_;
  std::string savePath_;
  std::string saveName_;
  // The last load found a file it could not read (a folder, no permission): saves leave it be.
  bool fileUnreadable_ = false;
};
