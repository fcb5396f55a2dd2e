/*
 * Keeps the preferences as one JSON object in memory, guarded by one mutex. Each getter and setter
 * takes the lock and calls LoadLocked, which reads the file on the first call, after Reload or
 * when the data directory has changed. Setters touch memory alone; Save puts the whole object on
 * disk through a temporary file and two renames. LoadLocked relies on that order of renames when
 * it picks between the main file and the backup.
 */
#include "platform/storage/PlatformPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace kz::PlatformPrefs {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "platformprefs.json";

struct Store {
  std::mutex mutex;
  bool loaded = false;
  std::string loadedFrom;
  Json values = Json::object();
};
Store& S() {
  static Store s;
  return s;
}

std::string PathFor(const std::string& dir) { return (fs::path(dir) / kFileName).string(); }

// The file's object, or an error text.
std::optional<Json> ReadObject(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream buffer;
  // An empty file gives an empty text, which does not parse, so it counts as damaged and not as an
  // empty store.
  buffer << in.rdbuf();
  try {
    Json j = Json::parse(buffer.str());
    if (!j.is_object()) {
      error = path + " does not hold a JSON object";
      return std::nullopt;
    }
    return j;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
}

// The caller must hold s.mutex: it is not recursive, so locking it again here would deadlock.
void LoadLocked(Store& s) {
  const std::string dir = Application::persistentDataPath();
  if (s.loaded && s.loadedFrom == dir) return;
  // Set before reading, so a failed load is logged once and not on every call; the store then
  // stays as it is until Reload or a new directory.
  s.loaded = true;
  s.loadedFrom = dir;
  s.values = Json::object();
  const std::string main = PathFor(dir);
  const std::string backup = main + ".bak";
  std::error_code ec;
  std::string error;
  if (fs::exists(main, ec)) {
    if (auto j = ReadObject(main, error)) {
      s.values = std::move(*j);
      return;
    }
    Debug::LogError("[PlatformPrefs] damaged preference file (" + error + "); reading the backup");
  } else if (fs::exists(backup, ec)) {
    // Save moves the main file to the backup name before the new one takes its place, so a stop
    // between the two renames leaves exactly this state.
    Debug::LogWarning("[PlatformPrefs] preference file missing; reading the backup");
  } else {
    return;
  }
  std::string backupError;
  if (auto j = ReadObject(backup, backupError)) s.values = std::move(*j);
  else Debug::LogError("[PlatformPrefs] no usable backup (" + backupError + "); starting empty");
}

void WriteAllDurably(const std::string& path, const std::string& data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path);
  const char* p = data.data();
  std::size_t left = data.size();
  // write may take fewer bytes than asked: if 60 of 100 go out, p moves on by 60 and the loop
  // sends the other 40.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before close, which may overwrite errno and so hide the real cause.
      int err = errno;
      ::close(fd);
      throw std::system_error(err, std::generic_category(), "write " + path);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before Save renames the file; otherwise a power cut could leave the
  // final name on incomplete content.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    throw std::system_error(err, std::generic_category(), "fsync " + path);
  }
  if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "close " + path);
}

// A rename changes the directory, not the file, so the directory needs its own flush to make the
// new names last. Failure is ignored because the file is already in place.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string GetString(const std::string& key, const std::string& defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  return it != s.values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

int GetInt(const std::string& key, int defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end() || !it->is_number_integer()) return defaultValue;
  // Read as 64 bits so the range can be tested before narrowing: a stored 3000000000 gives the
  // default, not a wrapped negative number. A value stored by SetFloat is no integer here, even
  // 5.0.
  const auto v = it->get<std::int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : defaultValue;
}

float GetFloat(const std::string& key, float defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  // Any number will do, so a key written by SetInt reads back here as a float.
  return it != s.values.end() && it->is_number() ? it->get<float>() : defaultValue;
}

void SetString(const std::string& key, const std::string& value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  s.values[key] = value;
}

void SetInt(const std::string& key, int value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  s.values[key] = value;
}

void SetFloat(const std::string& key, float value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  // JSON has no NaN or infinities; such a value is not kept.
  if (std::isfinite(value)) s.values[key] = value;
  else s.values.erase(key);
}

bool HasKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.contains(key);
}

void DeleteKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  s.values.erase(key);
}

void DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  s.values = Json::object();
}

bool Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  // Writes to the directory the values were loaded from, so the path and the content belong
  // together.
  const std::string dir = s.loadedFrom;
  const std::string main = PathFor(dir);
  const std::string temp = main + ".tmp";
  const std::string backup = main + ".bak";
  try {
    std::error_code ec;
    // An error here is left to the open in WriteAllDurably, which then fails and gets logged.
    fs::create_directories(dir, ec);
    // The replace handler turns invalid UTF-8 in a string into the replacement character; the
    // default handler would throw and fail the whole save.
    WriteAllDurably(temp, s.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    // Only a file that reads back becomes the backup: after a damaged file was replaced by the
    // backup's content, the backup stays the last good copy.
    std::string ignored;
    if (fs::exists(main, ec) && ReadObject(main, ignored)) fs::rename(main, backup);
    // rename swaps the name in one step, so a reader finds a complete file or none, never a
    // half-written one.
    fs::rename(temp, main);
    SyncDirectory(dir);
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so Save still logs the first error
    // and returns false.
    fs::remove(temp, ec);
    Debug::LogError(std::string("[PlatformPrefs] saving failed: ") + e.what());
    return false;
  }
}

std::string FilePath() { return PathFor(Application::persistentDataPath()); }

void Reload() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values = Json::object();
}

}  // namespace kz::PlatformPrefs
