/*
 * Passes typed reads and writes of int, bool and string values to the save store through two
 * facades, neither of which keeps a copy of its own. DataManager's reads go through ReadOrDefault,
 * which turns an absent key into the type's default. SaveUtils returns an empty optional instead,
 * so its callers can tell "absent" from a stored 0 or false.
 */
#include "game/data/DataManager.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveStore.h"

namespace {
template <class T>
T ReadOrDefault(const std::string& key, std::optional<T> (*load)(const std::string&)) {
  // A key that exists but loads as nullopt also ends as 0, false or an empty text, yet without the
  // log line, which marks only absent keys.
  if (kz::SaveStore::Exists(key)) return load(key).value_or(T{});
  kz::Debug::Log("デフォ");
  return T{};
}
}  // namespace

template <>
void DataManager::SaveData<int>(const std::string& key, const int& value) {
  kz::SaveStore::Save(key, value);
}
template <>
void DataManager::SaveData<bool>(const std::string& key, const bool& value) {
  kz::SaveStore::Save(key, value);
}
template <>
void DataManager::SaveData<std::string>(const std::string& key, const std::string& value) {
  kz::SaveStore::Save(key, value);
}

template <>
int DataManager::GetData<int>(const std::string& key) {
  // The game's int keys are stage ids and counts: a negative one was never written by the game,
  // and would lock stage 1 for good.
  const int value = ReadOrDefault<int>(key, &kz::SaveStore::LoadInt);
  // A stored -3 is logged and read as 0, the same value an absent key gives. The store itself is
  // not corrected, so the next read logs again.
  if (value >= 0) return value;
  kz::Debug::LogError("Save key \"" + key + "\" holds " + std::to_string(value) + ", which is no stage id; 0 is used");
  return 0;
}
template <>
bool DataManager::GetData<bool>(const std::string& key) {
  return ReadOrDefault<bool>(key, &kz::SaveStore::LoadBool);
}
template <>
std::string DataManager::GetData<std::string>(const std::string& key) {
  return ReadOrDefault<std::string>(key, &kz::SaveStore::LoadString);
}

void DataManager::DeleteData(const std::string& key) { kz::SaveStore::Delete(key); }

// The value comes first and the key second, the reverse of DataManager. With two strings the
// compiler cannot notice a swap.
void SaveUtils::SaveData(const std::string& saveJson, const std::string& key) { kz::SaveStore::Save(key, saveJson); }
template <>
void SaveUtils::SaveData<int>(const int& data, const std::string& key) {
  kz::SaveStore::Save(key, data);
}
template <>
void SaveUtils::SaveData<bool>(const bool& data, const std::string& key) {
  kz::SaveStore::Save(key, data);
}
template <>
void SaveUtils::SaveData<std::string>(const std::string& data, const std::string& key) {
  kz::SaveStore::Save(key, data);
}

// The explicit <std::string> selects the template; a plain LoadData(key) would resolve to this
// same function and recurse without end.
std::optional<std::string> SaveUtils::LoadData(const std::string& key) { return LoadData<std::string>(key); }
template <>
std::optional<int> SaveUtils::LoadData<int>(const std::string& key) {
  // No sign check here: a stored -3 comes back as -3, unlike in DataManager::GetData<int>.
  return kz::SaveStore::Exists(key) ? kz::SaveStore::LoadInt(key) : std::nullopt;
}
template <>
std::optional<bool> SaveUtils::LoadData<bool>(const std::string& key) {
  return kz::SaveStore::Exists(key) ? kz::SaveStore::LoadBool(key) : std::nullopt;
}
template <>
std::optional<std::string> SaveUtils::LoadData<std::string>(const std::string& key) {
  return kz::SaveStore::Exists(key) ? kz::SaveStore::LoadString(key) : std::nullopt;
}

void SaveUtils::DeleteData(const std::string& key) { kz::SaveStore::Delete(key); }

KZ_REGISTER(DataManager, kz::Component, t) {}
