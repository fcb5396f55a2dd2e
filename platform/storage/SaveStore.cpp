#include "platform/storage/SaveStore.h"

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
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

bool Write(const std::string& path, const std::string& data, bool keepBackup, bool durable) {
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
  ok = (!durable || ::fsync(fileno(f)) == 0) && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    Debug::LogError("Writing " + tmp + " failed; " + path + " is left as it was");
    fs::remove(tmp, ec);
    return false;
  }
  // The previous copy goes in by a rename too: a copy made in place would be half written if
  // the process died meanwhile. The file itself becomes the copy (a second name for it, already
  // on the disk as a whole); where the file system has no hard links, its bytes are copied.
  if (keepBackup && fs::exists(path, ec)) {
    const std::string bakTmp = path + ".bak.tmp";
    fs::remove(bakTmp, ec);
    bool linked = ::link(path.c_str(), bakTmp.c_str()) == 0;
    if (linked) {
      fs::rename(bakTmp, path + ".bak", ec);
      if (ec) fs::remove(bakTmp, ec);
    } else if (std::string previous; Read(path, previous)) {
      Write(path + ".bak", previous, false, durable);
    }
  }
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

bool gMainUnreadable = false;  // save.json is there but cannot be read: never write over it

// One thread writes the store's file images, every one in the order the saves made them, off
// the caller's thread (a write waits for the disk: fsync of the file and of its copy), so the
// copy is always the state of the save before. It drains at the end of the process, so the
// save made on quit reaches the disk.
class Writer {
 public:
  static Writer& Get() {
    // Ended (drained and joined) when the process ends; left alone in a forked child, where
    // its thread is not and its condition variables may still count the parent's waiter.
    struct Owner {
      Writer* writer = new Writer();
      ~Owner() {
        if (!writer->Forked()) delete writer;
      }
    };
    static Owner owner;
    return *owner.writer;
  }

  void Enqueue(std::string path, std::string image) {
    if (Forked()) {
      if (AtomicFile::Write(path, image, mainGood_)) mainGood_ = true;
      return;
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(path), std::move(image)});
    wake_.notify_all();
  }

  void Drain() {
    if (Forked()) return;  // it writes at once there
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && !writing_; });
  }

  // Whether save.json as it is on disk is worth keeping as the copy. Set at load, when nothing
  // is being written.
  void SetMainGood(bool good) {
    if (Forked()) {
      mainGood_ = good;
      return;
    }
    std::lock_guard lock(mutex_);
    mainGood_ = good;
  }

  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  struct Job {
    std::string path, image;
  };

  Writer() {
    // The log must outlive this writer: a failure while the process ends is still logged.
    Debug::RemoveHook(Debug::AddHook([](LogLevel, const std::string&) {}));
    // Started with the store's first load, so no save pays for starting it.
    thread_ = std::thread([this] { Run(); });
  }

  // A child made by fork without exec (a death test, a helper) has no writer thread: it writes
  // on the caller's thread.
  bool Forked() const { return ::getpid() != owner_; }

  void Run() {
    for (;;) {
      Job job;
      bool keepBackup;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        writing_ = true;
        keepBackup = mainGood_;
      }
      // A damaged save.json must not replace the good copy it was read from.
      const bool ok = AtomicFile::Write(job.path, job.image, keepBackup);
      {
        std::lock_guard lock(mutex_);
        if (ok) mainGood_ = true;
        writing_ = false;
        idle_.notify_all();
      }
    }
  }

  const pid_t owner_ = ::getpid();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool writing_ = false, stopping_ = false;
  bool mainGood_ = false;
  std::thread thread_;
};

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
  Writer::Get().SetMainGood(false);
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
        Writer::Get().SetMainGood(true);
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

// The image is made here, on the caller's thread, so the file holds the store as it was at
// this save whatever happens after; the disk is the writer's.
void Persist() {
  if (gMainUnreadable) return;
  Writer::Get().Enqueue(FilePath(), gData.dump(1));
}

// Text that is not UTF-8 cannot go into the file as it is (the JSON writer would refuse the
// whole store, and every later save with it): such a key or value is kept with U+FFFD in place
// of each broken sequence, which is what the file can hold and the next start reads.
std::string Storable(const std::string& text, const char* what) {
  const std::string written = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string stored = nlohmann::json::parse(written).get<std::string>();
  if (stored != text)
    Debug::LogError(std::string("Save ") + what + " \"" + stored +
                    "\" is not UTF-8 text; it is kept with U+FFFD in place of the broken bytes");
  return stored;
}

template <class T>
void Put(const std::string& rawKey, const char* type, const T& value) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  const std::string key = Storable(rawKey, "key");
  if constexpr (std::is_same_v<T, std::string>) gData[key] = {{"type", type}, {"value", Storable(value, "value")}};
  else gData[key] = {{"type", type}, {"value", value}};
  Persist();
}

template <class T>
std::optional<T> Get(const std::string& rawKey, const char* type) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  const std::string key = Storable(rawKey, "key");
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
  return gData.contains(Storable(key, "key"));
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
  if (gData.erase(Storable(key, "key"))) Persist();
}
std::optional<std::string> TypeOf(const std::string& key) {
  std::lock_guard lock(gMutex);
  EnsureLoaded();
  auto it = gData.find(Storable(key, "key"));
  if (it == gData.end() || !(*it)["type"].is_string()) return std::nullopt;
  return (*it)["type"].get<std::string>();
}
void Flush() { Writer::Get().Drain(); }
void Reload() {
  std::lock_guard lock(gMutex);
  Writer::Get().Drain();  // what this run saved is on disk before it is read again
  gLoaded = false;
  gData = nlohmann::json::object();
}
}  // namespace SaveStore
}  // namespace kz
