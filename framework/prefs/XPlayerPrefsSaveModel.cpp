/*
 * Keeps typed settings in six pools and moves them to and from a checksummed JSON file. Save turns
 * the pools into a finished byte image on the calling thread and queues it, so later changes to
 * the pools cannot alter a write that is still waiting. The writer thread takes the jobs in turn
 * and swaps each image in through a temporary file and a rename, keeping an intact predecessor as
 * a backup. LoadFromData runs on its caller's thread, checks the header before it parses, and
 * remembers an unreadable file so that Save refuses to replace it.
 */
#include "framework/prefs/XPlayerPrefsSaveModel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "framework/native/FrameworkUtils.h"
#include "framework/prefs/CRC32.h"
#include "platform/log/Log.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Layout of the file image: bytes 0-7 the two tags, 8-11 the checksum, 12-15 the payload length,
// payload from 16 on. The checksum covers the payload alone, not the header.
constexpr std::size_t kHeaderSize = 16;

// Lowest byte first, whatever the machine's own byte order: 300 is 0x12C and is stored as 2C 01 00
// 00. The shift is done on the unsigned value so that negative numbers keep their bit pattern.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
}

// Inverse of PutInt32. There is no bounds check here, so the caller must know that at + 4 bytes
// exist; both callers first reject anything shorter than the header.
std::int32_t GetInt32(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(in[at + k]) << (8 * k);
  return static_cast<std::int32_t>(u);
}

// ---- the background writer -----------------------------------------------------------------
void WriteFileDurably(const std::string& path, const std::vector<std::uint8_t>& data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + path);
  const std::uint8_t* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // One call may accept fewer bytes than asked for: if 6 of 10 are taken, p moves on by 6 and
    // the loop goes round again with left = 4. An interrupted call has written nothing and is
    // simply repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved first because close may overwrite it before the exception is built.
      const int err = errno;
      ::close(fd);
      throw std::system_error(err, std::generic_category(), "cannot write " + path);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The flush must come before the caller's rename; otherwise a power cut could leave the final
  // name pointing at data that never reached the disk.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    throw std::system_error(err, std::generic_category(), "cannot flush " + path);
  }
  if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "cannot close " + path);
}

// A rename changes the directory, not the file, so the directory needs its own flush to make the
// new name durable. This is best effort: by now the new file is in place, and a failure here does
// not fail the save.
void SyncDirectory(const std::string& directory) {
  if (int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Whether the bytes are a whole file as Save writes it: both tags, the length and the checksum.
bool IsIntactImage(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kHeaderSize) return false;
  if (std::string(bytes.begin(), bytes.begin() + 8) != "SAVEDATA") return false;
  // The length must match exactly: a file of 216 bytes passes only with a stored length of 200.
  // This is stricter than LoadFromData, which ignores extra bytes after the payload.
  const std::int32_t length = GetInt32(bytes, 12);
  if (length < 0 || static_cast<std::size_t>(length) != bytes.size() - kHeaderSize) return false;
  return GetInt32(bytes, 8) == CRC32::GetCrc32(std::span<const std::uint8_t>(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize));
}

// False means the file could not be opened or the stream broke while reading; out may then hold
// part of the file. ReplaceFile treats that like having no previous file, so it neither compares
// nor keeps a backup.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Keeps the file that is about to be replaced (its bytes `previous`) as "<file>.bak", when it is
// intact: the old file itself under a second name (a hard link renamed into place; it is on the
// disk as a whole already), or where the file system has no hard links a copy written through a
// temporary file and a rename, so the previous good copy is whole at every moment.
void KeepPreviousCopy(const std::string& target, const std::vector<std::uint8_t>& previous) {
  if (!IsIntactImage(previous)) return;
  const std::string backup = target + ".bak";
  const std::string temp = backup + ".tmp";
  std::error_code ec;
  // link fails if its new name already exists, so a temporary left by an interrupted run has to go
  // first.
  fs::remove(temp, ec);
  try {
    if (::link(target.c_str(), temp.c_str()) != 0) WriteFileDurably(temp, previous);
    fs::rename(temp, backup);
  } catch (const std::exception& e) {
    // A failed backup ends in a warning and goes no further, so it does not stop the save that
    // called it.
    fs::remove(temp, ec);
    kz::Debug::LogWarning(std::string("[XPlayerPrefs]No previous copy kept: ") + e.what());
  }
}

// Replaces the file only once the new content is complete on disk. A file that already holds
// exactly these bytes is left as it is (the save on quit mostly writes what is there).
void ReplaceFile(const std::string& directory, const std::string& fileName, const std::vector<std::uint8_t>& image) {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    fs::create_directories(directory, ec);
    if (ec) throw std::system_error(ec, "cannot create " + directory);
  }
  // The temporary name is built from the target, which keeps both in one directory and so on one
  // file system, where rename swaps the file in a single step.
  const std::string target = (fs::path(directory) / fileName).string();
  std::vector<std::uint8_t> previous;
  const bool hadFile = fs::exists(target, ec) && ReadFile(target, previous);
  // Returning here is a success: Write still calls onComplete, and the existing backup stays
  // untouched instead of becoming a second copy of the current content.
  if (hadFile && previous == image) return;
  const std::string temp = target + ".tmp";
  try {
    // The order matters. The new image is complete on disk before anything else is touched, then
    // the old file gets its second name, and the rename comes last. Until that rename the target
    // still holds the old content.
    WriteFileDurably(temp, image);
    if (hadFile) KeepPreviousCopy(target, previous);
    fs::rename(temp, target);
  } catch (...) {
    // Clears the partial temporary file, then passes the original error on to Write, which logs
    // it. The target has not been replaced at this point.
    fs::remove(temp, ec);
    throw;
  }
  SyncDirectory(directory);
}

// Owns everything the write needs, so the model may change, save elsewhere or be destroyed while
// the job waits.
struct WriteJob {
  std::string directory;
  std::string fileName;
  std::vector<std::uint8_t> image;
  std::function<void()> onComplete;
};

// One thread writes every save in the order the saves were requested. It drains its queue
// before the process ends, so the save made on quit reaches the disk.
class SaveWriter {
 public:
  static SaveWriter& Get() {
    static SaveWriter writer;
    return writer;
  }

  void Enqueue(WriteJob job) {
    std::lock_guard lock(mutex_);
    // The thread starts with the first save, so a process that never saves has none. mutex_ is
    // held here, which keeps two callers from both starting one.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    jobs_.push_back(std::move(job));
    // pending_ counts jobs until their write has ended, while jobs_ loses them as soon as they are
    // taken. With two saves queued and the first being written, jobs_ holds 1 and pending_ is 2.
    ++pending_;
    wake_.notify_all();
  }

  // Waits on pending_ and not on an empty queue, since the last job leaves the queue before it is
  // written. Do not call this from onComplete: that job is still counted, so the writer would wait
  // for itself.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return pending_ == 0; });
  }

  ~SaveWriter() {
    {
      // The lock is released before the join, because Run needs the same mutex to take the
      // remaining jobs and to leave.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  SaveWriter() {
    // The log must outlive this writer: its last lines are logged while the process ends.
    kz::Debug::RemoveHook(kz::Debug::AddHook([](kz::LogLevel, const std::string&) {}));
  }

  void Run() {
    for (;;) {
      WriteJob job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        // Checks the queue and not stopping_, so a stop request takes effect only after the queued
        // jobs are written.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without mutex_, so a caller of Save can queue its job without waiting for the disk.
      Write(job);
      {
        std::lock_guard lock(mutex_);
        --pending_;
        idle_.notify_all();
      }
    }
  }

  // Catches standard exceptions so that one failed save does not end the thread, and Run goes on
  // to lower pending_, which WaitIdle depends on. An exception of that kind from onComplete lands
  // here too and is logged as a failed save although the file is already in place.
  static void Write(const WriteJob& job) {
    try {
      ReadWriteLockSlimExtend::PerformUsingWriteLock(XPlayerPrefsSaveModel::FWriteLock, [&] {
        ReplaceFile(job.directory, job.fileName, job.image);
        if (job.onComplete) job.onComplete();
      });
    } catch (const std::exception& e) {
      kz::Debug::LogError(std::string("[XPlayerPrefs]Save failed: ") + e.what());
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<WriteJob> jobs_;
  int pending_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

// ---- JSON form -------------------------------------------------------------------------------
const Json& Member(const Json& record, const char* name) {
  static const Json none;
  auto it = record.find(name);
  return it == record.end() ? none : *it;
}

// A record without its own key takes the name it is listed under. A key that is present but is not
// a string makes get throw, which fails the whole load.
std::string KeyOf(const Json& record, const std::string& memberName) {
  const Json& key = Member(record, "Key");
  if (key.is_null()) return memberName;
  return key.get<std::string>();
}

float FloatOf(const Json& record, const char* name) {
  const Json& v = Member(record, name);
  return v.is_null() ? 0.0f : FrameworkUtils::ReadJsonFloat(v);
}

// Range-checked by hand because the JSON library's own conversion would narrow silently.
// 2147483647 is accepted, 2147483648 throws, and 1.0 is refused because it is stored as a float.
// Missing or null gives 0.
int IntOf(const Json& v) {
  if (v.is_null()) return 0;
  if (!v.is_number_integer())
    throw Json::type_error::create(302, "an int value must be an integer, not " + std::string(v.type_name()), &v);
  // The parser stores non-negative integers as unsigned, so they are compared as unsigned; reading
  // a huge one as signed first could turn it negative and spoil the check.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) throw Json::out_of_range::create(406, "int value out of range", &v);
    return static_cast<int>(u);
  }
  const auto i = v.get<std::int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) throw Json::out_of_range::create(406, "int value out of range", &v);
  return static_cast<int>(i);
}

// A missing or null pool is left empty, while a wrong type throws. Names differing just in letter
// case merge in Put: "Vol" followed by "vol" gives one member, still named "Vol", holding the
// second record.
template <class Record, class Read>
void ReadPool(const Json& j, const char* name, XPlayerPrefsPool<Record>& pool, Read read) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_object()) throw Json::type_error::create(302, std::string(name) + " must be an object", &*it);
  for (auto m = it->begin(); m != it->end(); ++m) {
    if (!m->is_object()) throw Json::type_error::create(302, std::string(name) + " holds a record that is not an object", &*m);
    pool.Put(m.key(), read(*m, m.key()));
  }
}

// A pool's member names are distinct, so a record is appended to its object without the
// ordered object's linear search for the name (a store of thousands of keys saves in linear time).
void Append(Json& object, const std::string& name, Json record) {
  object.get_ref<Json::object_t&>().emplace_back(name, std::move(record));
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const XPlayerPrefsSaveModel& model) {
  // The ordered object keeps its members in a vector, so adding the next pool may move the earlier
  // ones and leave their references dangling. Fill each pool completely before the next j[...]
  // creates another.
  j = Json::object();
  Json& str = j["strPool"] = Json::object();
  for (const auto& m : model.strPool_.Members()) Append(str, m.name, Json{{"Key", m.record.Key}, {"Value", m.record.Value}});
  Json& flt = j["floatPool"] = Json::object();
  for (const auto& m : model.floatPool_.Members())
    Append(flt, m.name, Json{{"Key", m.record.Key}, {"Value", FrameworkUtils::JsonFloat(m.record.Value)}});
  Json& ints = j["intPool"] = Json::object();
  for (const auto& m : model.intPool_.Members()) Append(ints, m.name, Json{{"Key", m.record.Key}, {"Value", m.record.Value}});
  Json& bools = j["boolPool"] = Json::object();
  for (const auto& m : model.boolPool_.Members()) Append(bools, m.name, Json{{"Key", m.record.Key}, {"Value", m.record.Value}});
  Json& v2 = j["vector2Pool"] = Json::object();
  for (const auto& m : model.vector2Pool_.Members())
    Append(v2, m.name, Json{{"Key", m.record.Key},
                      {"ValueX", FrameworkUtils::JsonFloat(m.record.ValueX)},
                      {"ValueY", FrameworkUtils::JsonFloat(m.record.ValueY)}});
  Json& v3 = j["vector3Pool"] = Json::object();
  for (const auto& m : model.vector3Pool_.Members())
    Append(v3, m.name, Json{{"Key", m.record.Key},
                      {"ValueX", FrameworkUtils::JsonFloat(m.record.ValueX)},
                      {"ValueY", FrameworkUtils::JsonFloat(m.record.ValueY)},
                      {"ValueZ", FrameworkUtils::JsonFloat(m.record.ValueZ)}});
  j["IsLoaded"] = model.isLoaded;
}

void from_json(const nlohmann::ordered_json& j, XPlayerPrefsSaveModel& model) {
  if (!j.is_object()) throw Json::type_error::create(302, "the save data must be an object", &j);
  // Everything is read into a separate model first, so a record that throws halfway leaves the
  // target's pools as they were.
  XPlayerPrefsSaveModel read;
  ReadPool(j, "strPool", read.strPool_, [](const Json& r, const std::string& name) {
    const Json& v = Member(r, "Value");
    return UString{KeyOf(r, name), v.is_null() ? std::string() : v.get<std::string>()};
  });
  ReadPool(j, "floatPool", read.floatPool_, [](const Json& r, const std::string& name) {
    return UFloat{KeyOf(r, name), FloatOf(r, "Value")};
  });
  ReadPool(j, "intPool", read.intPool_, [](const Json& r, const std::string& name) {
    return UInteger{KeyOf(r, name), IntOf(Member(r, "Value"))};
  });
  ReadPool(j, "boolPool", read.boolPool_, [](const Json& r, const std::string& name) {
    const Json& v = Member(r, "Value");
    return UBoolean{KeyOf(r, name), v.is_null() ? false : v.get<bool>()};
  });
  ReadPool(j, "vector2Pool", read.vector2Pool_, [](const Json& r, const std::string& name) {
    return UVector2{KeyOf(r, name), FloatOf(r, "ValueX"), FloatOf(r, "ValueY")};
  });
  ReadPool(j, "vector3Pool", read.vector3Pool_, [](const Json& r, const std::string& name) {
    return UVector3{KeyOf(r, name), FloatOf(r, "ValueX"), FloatOf(r, "ValueY"), FloatOf(r, "ValueZ")};
  });
  model.strPool_ = std::move(read.strPool_);
  model.floatPool_ = std::move(read.floatPool_);
  model.intPool_ = std::move(read.intPool_);
  model.boolPool_ = std::move(read.boolPool_);
  model.vector2Pool_ = std::move(read.vector2Pool_);
  model.vector3Pool_ = std::move(read.vector3Pool_);
}

// ---- values ----------------------------------------------------------------------------------
int XPlayerPrefsSaveModel::GetInt(const std::string& key, int defaultValue) const {
  const UInteger* r = intPool_.Find(key);
  return r ? r->Value : defaultValue;
}
std::string XPlayerPrefsSaveModel::GetString(const std::string& key, const std::string& defaultValue) const {
  const UString* r = strPool_.Find(key);
  return r ? r->Value : defaultValue;
}
bool XPlayerPrefsSaveModel::GetBool(const std::string& key, bool defaultValue) const {
  const UBoolean* r = boolPool_.Find(key);
  return r ? r->Value : defaultValue;
}
float XPlayerPrefsSaveModel::GetFloat(const std::string& key, float defaultValue) const {
  const UFloat* r = floatPool_.Find(key);
  return r ? r->Value : defaultValue;
}
kz::Vector2 XPlayerPrefsSaveModel::GetVector2(const std::string& key, kz::Vector2 defaultValue) const {
  const UVector2* r = vector2Pool_.Find(key);
  return r ? kz::Vector2(r->ValueX, r->ValueY) : defaultValue;
}
kz::Vector3 XPlayerPrefsSaveModel::GetVector3(const std::string& key, kz::Vector3 defaultValue) const {
  const UVector3* r = vector3Pool_.Find(key);
  return r ? kz::Vector3(r->ValueX, r->ValueY, r->ValueZ) : defaultValue;
}

void XPlayerPrefsSaveModel::SetInt(const std::string& key, int value) {
  // Changing the value in place keeps the stored key text: SetInt("Volume", 3) and then
  // SetInt("volume", 5) leave one record with Key "Volume" and value 5.
  if (UInteger* r = intPool_.Find(key)) r->Value = value;
  else intPool_.Put(key, UInteger{key, value});
}
void XPlayerPrefsSaveModel::SetString(const std::string& key, const std::string& value) {
  if (UString* r = strPool_.Find(key)) r->Value = value;
  else strPool_.Put(key, UString{key, value});
}
void XPlayerPrefsSaveModel::SetBool(const std::string& key, bool value) {
  if (UBoolean* r = boolPool_.Find(key)) r->Value = value;
  else boolPool_.Put(key, UBoolean{key, value});
}
void XPlayerPrefsSaveModel::SetFloat(const std::string& key, float value) {
  if (UFloat* r = floatPool_.Find(key)) r->Value = value;
  else floatPool_.Put(key, UFloat{key, value});
}
void XPlayerPrefsSaveModel::SetVector2(const std::string& key, kz::Vector2 value) {
  // Put swaps the whole record, Key included. After writes under "Pos" and then "pos" the member
  // is still named "Pos", but its record says "pos".
  vector2Pool_.Put(key, UVector2{key, value.x, value.y});
}
void XPlayerPrefsSaveModel::SetVector3(const std::string& key, kz::Vector3 value) {
  vector3Pool_.Put(key, UVector3{key, value.x, value.y, value.z});
}

bool XPlayerPrefsSaveModel::HasKey(const std::string& key) const {
  return strPool_.Contains(key) || floatPool_.Contains(key) || intPool_.Contains(key) || boolPool_.Contains(key) ||
         vector2Pool_.Contains(key) || vector3Pool_.Contains(key);
}

void XPlayerPrefsSaveModel::RemoveKey(const std::string& key) {
  strPool_.Remove(key);
  floatPool_.Remove(key);
  intPool_.Remove(key);
  boolPool_.Remove(key);
  vector2Pool_.Remove(key);
  vector3Pool_.Remove(key);
}

void XPlayerPrefsSaveModel::DeleteAll() {
  strPool_.Clear();
  floatPool_.Clear();
  intPool_.Clear();
  boolPool_.Clear();
  vector2Pool_.Clear();
  vector3Pool_.Clear();
}

// ---- file --------------------------------------------------------------------------------------
std::string XPlayerPrefsSaveModel::ToJson() const { return FrameworkUtils::JsonSerialize(*this, false); }

// Builds the header and payload that IsIntactImage and LoadFromData take apart again; a change to
// the layout has to be made in all three.
std::vector<std::uint8_t> XPlayerPrefsSaveModel::FileImage() const {
  const std::string json = ToJson();
  const std::span<const std::uint8_t> payload(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
  // The length field is a signed 32-bit number, so a larger payload could not be described by the
  // header. Save catches this exception and logs it.
  if (payload.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("save data too large");
  std::vector<std::uint8_t> image;
  image.reserve(kHeaderSize + payload.size());
  for (char c : std::string_view("SAVEDATA")) image.push_back(static_cast<std::uint8_t>(c));
  PutInt32(image, CRC32::GetCrc32(payload));
  PutInt32(image, static_cast<std::int32_t>(payload.size()));
  image.insert(image.end(), payload.begin(), payload.end());
  return image;
}

void XPlayerPrefsSaveModel::Save(const std::string& path, const std::string& fileName,
                                 std::function<void()> onComplete) {
  savePath_ = path;
  saveName_ = fileName;
  // Nothing is queued on this path or after a failed serialisation, so onComplete is not called.
  // The flag stays set until another LoadFromData clears it.
  if (fileUnreadable_) {
    // The file is there but could not be read: it may hold everything the player has. It is
    // left as it is rather than replaced by this run's nearly empty store.
    kz::Debug::LogError("[XPlayerPrefs]Not saved: " + (fs::path(path) / fileName).string() +
                        " could not be read and is left as it is");
    return;
  }
  std::vector<std::uint8_t> image;
  try {
    image = FileImage();
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("[XPlayerPrefs]Save failed: ") + e.what());
    return;
  }
  SaveWriter::Get().Enqueue(WriteJob{path, fileName, std::move(image), std::move(onComplete)});
}

void XPlayerPrefsSaveModel::WaitForPendingWrites() { SaveWriter::Get().WaitIdle(); }

// Outcomes:
//   no file                           -> empty store, no message
//   15 bytes or fewer                 -> empty store, no message, IsLoaded
//   wrong tags or checksum            -> empty store, no message, IsLoaded
//   unreadable, bad length, bad JSON  -> empty store, error logged, IsLoaded
//
// Beside that, a file that exists but cannot be read is never written over by this run's saves,
// and a file that can be read but not used is kept as "<file>.damaged" before the next save
// replaces it. Left-over temporary files of a write that was cut short are removed.
void XPlayerPrefsSaveModel::LoadFromData(const std::string& path, const std::string& fileName) {
  const fs::path full = fs::path(path) / fileName;
  std::error_code ec;
  for (const char* leftOver : {".tmp", ".bak.tmp"}) fs::remove(full.string() + leftOver, ec);
  fileUnreadable_ = false;
  if (!fs::exists(full, ec)) return;
  DeleteAll();
  bool read = false;
  auto keepDamaged = [&] {
    // Nothing is copied when the content was never fully read or when the file is empty. Otherwise
    // this copy matters, because KeepPreviousCopy refuses a file with wrong tags or checksum and
    // the next save would drop it.
    if (!read || fs::file_size(full, ec) == 0) return;
    fs::copy_file(full, full.string() + ".damaged", fs::copy_options::overwrite_existing, ec);
    if (!ec) kz::Debug::Log(full.string() + " could not be used; it is kept as " + full.string() + ".damaged");
  };
  try {
    if (fs::is_directory(full, ec)) {
      fileUnreadable_ = true;
      throw std::runtime_error(full.string() + " is a directory");
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
      fileUnreadable_ = true;
      throw std::runtime_error("cannot open " + full.string() + ": " + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      fileUnreadable_ = true;
      throw std::runtime_error("cannot read " + full.string());
    }
    // Set once the whole file is in memory; from here on a failure concerns the content and not
    // access to it, so the file may be copied aside and later replaced.
    read = true;
    if (bytes.size() < kHeaderSize) {
      keepDamaged();
      isLoaded = true;
      return;
    }
    const std::string tag1(bytes.begin(), bytes.begin() + 4);
    const std::string tag2(bytes.begin() + 4, bytes.begin() + 8);
    const std::int32_t storedCrc = GetInt32(bytes, 8);
    const std::int32_t length = GetInt32(bytes, 12);
    if (length < 0) throw std::runtime_error("negative payload length " + std::to_string(length));
    const std::size_t available = bytes.size() - kHeaderSize;
    // Limits the span to bytes that exist. With a stored length of 300 and 200 available, the
    // checksum is taken over 200 bytes, and a cut-off file normally fails the comparison below
    // instead of causing a read past the end.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), available);
    const std::span<const std::uint8_t> payload(bytes.data() + kHeaderSize, n);
    if (tag1 != "SAVE" || tag2 != "DATA" || storedCrc != CRC32::GetCrc32(payload)) {
      keepDamaged();
      isLoaded = true;
      return;
    }
    auto parsed = FrameworkUtils::JsonDeserialize<XPlayerPrefsSaveModel>(
        std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    if (!parsed) throw std::runtime_error("the save data holds no value");
    // Moves the pools one by one instead of assigning the whole model, which would also overwrite
    // isLoaded and the remembered save path and name.
    strPool_ = std::move(parsed->strPool_);
    floatPool_ = std::move(parsed->floatPool_);
    intPool_ = std::move(parsed->intPool_);
    boolPool_ = std::move(parsed->boolPool_);
    vector2Pool_ = std::move(parsed->vector2Pool_);
    vector3Pool_ = std::move(parsed->vector3Pool_);
  } catch (const std::exception& e) {
    DeleteAll();
    isLoaded = true;
    keepDamaged();
    kz::Debug::LogError(std::string("[XPlayerPrefs]Load failed: ") + e.what());
  }
}
