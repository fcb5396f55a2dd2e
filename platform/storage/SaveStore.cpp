#include "platform/storage/SaveStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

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
  if (keepBackup && fs::exists(path, ec)) fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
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

bool ParseStore(const std::string& text, nlohmann::json& out) {
  try {
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) return false;
    for (auto& [k, v] : j.items())
      if (!v.is_object() || !v.contains("type") || !v.contains("value")) return false;
    out = std::move(j);
    return true;
  } catch (...) {
    return false;
  }
}

void EnsureLoaded() {
  if (gLoaded) return;
  gLoaded = true;
  gData = nlohmann::json::object();
  std::string path = FilePath(), text;
  bool exists = std::filesystem::exists(path);
  if (exists && AtomicFile::Read(path, text) && ParseStore(text, gData)) return;
  std::string bak;
  bool bakExists = std::filesystem::exists(path + ".bak");
  if (exists) Debug::LogError("Save file " + path + " is damaged" + (bakExists ? "; reading the previous copy" : ""));
  if (bakExists) {
    if (AtomicFile::Read(path + ".bak", bak) && ParseStore(bak, gData)) return;
    Debug::LogError("Save file copy " + path + ".bak is damaged too; starting empty");
  }
  gData = nlohmann::json::object();
}

void Persist() { AtomicFile::Write(FilePath(), gData.dump(1)); }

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
    return (*it)["value"].get<T>();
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
