#pragma once
// The game's progress and settings: six keys of the save facility (SaveKeyConsts). Every write
// goes to the facility at once; every read asks it. A missing key reads as the type's default
// after the log line "デフォ".
#include <optional>
#include <string>
#include <type_traits>

#include "game/scenes/MonoSingleton.h"

class DataManager : public MonoSingleton<DataManager> {
 public:
  // T is int, bool or std::string.
  template <class T>
  void SaveData(const std::string& key, const T& value);
  template <class T>
  T GetData(const std::string& key);
  void DeleteData(const std::string& key);
};

// A second facade over the same facility, without the log line.
class SaveUtils {
 public:
  static void SaveData(const std::string& saveJson, const std::string& key);
  template <class T>
  static void SaveData(const T& data, const std::string& key);
  // The stored string, or none when the key is absent.
  static std::optional<std::string> LoadData(const std::string& key);
  template <class T>
  static std::optional<T> LoadData(const std::string& key);
  static void DeleteData(const std::string& key);
};

template <>
void DataManager::SaveData<int>(const std::string& key, const int& value);
template <>
void DataManager::SaveData<bool>(const std::string& key, const bool& value);
template <>
void DataManager::SaveData<std::string>(const std::string& key, const std::string& value);
template <>
int DataManager::GetData<int>(const std::string& key);
template <>
bool DataManager::GetData<bool>(const std::string& key);
template <>
std::string DataManager::GetData<std::string>(const std::string& key);

template <>
void SaveUtils::SaveData<int>(const int& data, const std::string& key);
template <>
void SaveUtils::SaveData<bool>(const bool& data, const std::string& key);
template <>
void SaveUtils::SaveData<std::string>(const std::string& data, const std::string& key);
template <>
std::optional<int> SaveUtils::LoadData<int>(const std::string& key);
template <>
std::optional<bool> SaveUtils::LoadData<bool>(const std::string& key);
template <>
std::optional<std::string> SaveUtils::LoadData<std::string>(const std::string& key);
