#include "platform/storage/SaveStore.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <unistd.h>

#include "platform/core/JsonText.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace kz {

namespace AtomicFile {
bool Read(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

bool Write(const std::string& path, const std::string& data, bool keepBackup) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Debug::LogError("Cannot write " + tmp);
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    Debug::LogError("Writing " + tmp + " failed; " + path + " is left as it was");
    fs::remove(tmp, ec);
    return false;
  }
  // The previous copy goes through a temporary file and a rename too: a copy made in place
  // would be half written if the process died meanwhile.
  if (std::string previous; keepBackup && fs::exists(path, ec) && Read(path, previous))
    Write(path + ".bak", previous, false);
  fs::rename(tmp, path, ec);
  if (ec) {
    Debug::LogError("Cannot replace " + path + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}
}  // namespace AtomicFile

namespace SaveStore {
namespace {
std::mutex gMutex;
bool gLoaded = false;
nlohmann::json gData = nlohmann::json::object();

bool gMainGood = false;  // whether save.json as it is on disk is worth keeping as the copy
bool gMainUnreadable = false;  // save.json is there but cannot be read: never write over it

// A damaged entry costs only that key: the rest of the player's progress is kept.
bool ParseStore(const std::string& text, nlohmann::json& out, const std::string& path) {
  nlohmann::json j;
  try {
    j = JsonText::Parse(text);
  } catch (...) {
    return false;
  }
  if (!j.is_object()) return false;
  nlohmann::json kept = nlohmann::json::object();
  for (auto& [k, v] : j.items()) {
    if (v.is_object() && v.contains("type") && v["type"].is_string() && v.contains("value")) kept[k] = v;
    else Debug::LogError("Save file " + path + ": key \"" + k + "\" is not readable and is left out");
  }
  out = std::move(kept);
  return true;
}

// Keeps an unreadable save beside the store, so the next save does not take the only copy.
void KeepDamaged(const std::string& path) {
  std::error_code ec;
  std::filesystem::copy_file(path, path + ".damaged", std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) Debug::LogError("The damaged file is kept as " + path + ".damaged");
}

void EnsureLoaded() {
  if (gLoaded) return;
  gLoaded = true;
  gData = nlohmann::json::object();
  gMainGood = false;
  gMainUnreadable = false;
  std::string path = FilePath(), text;
  std::error_code ec;
  // What a write cut short left behind; the files it was writing are whole either way.
  for (const char* leftOver : {".tmp", ".bak.tmp"}) std::filesystem::remove(path + leftOver, ec);
  bool exists = std::filesystem::exists(path, ec);
  if (ec) Debug::LogError("Cannot look for the save file " + path + ": " + ec.message());
  if (exists) {
    if (AtomicFile::Read(path, text)) {
      if (ParseStore(text, gData, path)) {
        gMainGood = true;
        return;
      }
    } else {
      gMainUnreadable = true;
      Debug::LogError("Cannot read the save file " + path + "; it is left as it is and progress of this run is not saved");
    }
    if (!gMainUnreadable) KeepDamaged(path);
  }
  std::string bak;
  bool bakExists = std::filesystem::exists(path + ".bak", ec);
  if (exists) Debug::LogError("Save file " + path + " is damaged" + (bakExists ? "; reading the previous copy" : ""));
  if (bakExists) {
    if (AtomicFile::Read(path + ".bak", bak) && ParseStore(bak, gData, path + ".bak")) return;
    Debug::LogError("Save file copy " + path + ".bak is damaged too; starting empty");
  }
  gData = nlohmann::json::object();
}

void Persist() {
  if (gMainUnreadable) return;
  // A damaged save.json must not replace the good copy it was read from.
  if (AtomicFile::Write(FilePath(), gData.dump(1), gMainGood)) gMainGood = true;
}

template <class T>
void Put(const std::string& key, const char* type, const T& value) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  gData[key] = {{"type", type}, {"value", value}};
  Persist();
}

template <class T>
std::optional<T> Get(const std::string& key, const char* type) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  auto it = gData.find(key);
  if (it == gData.end()) return std::nullopt;
  if ((*it)["type"] != type) {
    Debug::LogError("Save key \"" + key + "\" holds a " + (*it)["type"].dump() + ", not a " + type);
    return std::nullopt;
  }
  try {
    const nlohmann::json& value = (*it)["value"];
    if constexpr (std::is_same_v<T, int>) {
      // Only a whole number that fits: a fraction or 1e10 would not read back as what was meant.
      const bool whole = value.is_number_integer();
      const bool fits = whole && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                            : value.get<std::int64_t>() >= INT_MIN &&
                                                                  value.get<std::int64_t>() <= INT_MAX);
      if (!fits) {
        Debug::LogError("Save key \"" + key + "\" holds " + value.dump() + ", which is no int");
        return std::nullopt;
      }
    }
    return value.get<T>();
  } catch (...) {
    Debug::LogError("Save key \"" + key + "\" has an unreadable value");
    return std::nullopt;
  }
}
}  // namespace

std::string FilePath() { return Application::persistentDataPath() + "/save.json"; }

bool Exists(const std::string& key) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  return gData.contains(key);
}
void Save(const std::string& key, int value) { Put(key, "int", value); }
void Save(const std::string& key, bool value) { Put(key, "bool", value); }
void Save(const std::string& key, const std::string& value) { Put(key, "string", value); }
std::optional<int> LoadInt(const std::string& key) { return Get<int>(key, "int"); }
std::optional<bool> LoadBool(const std::string& key) { return Get<bool>(key, "bool"); }
std::optional<std::string> LoadString(const std::string& key) { return Get<std::string>(key, "string"); }
void Delete(const std::string& key) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  if (gData.erase(key)) Persist();
}
void Reload() {
  std::lock_guard lock(gMutex);
  gLoaded = false;
  gData = nlohmann::json::object();
}
}  // namespace SaveStore
}  // namespace kz
