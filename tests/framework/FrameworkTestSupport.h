/*
 * Gives a test its own temporary directory, deleted when the object ends, and functions that read
 * or write a whole file at once. ScratchDataDir also redirects the application's global data path,
 * so nested ones must end in reverse order for the first path to come back.
 */
#pragma once
// Helpers of the framework's tests: a scratch directory used as the persistent data directory,
// and file helpers.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/Application.h"

namespace fwtest {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kuzaro-fw-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and needs a writable, null-terminated buffer, hence the
    // copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path_ = ::mkdtemp(buf.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    // A test may have taken rights away from the directory, and removal needs them. The error_code
    // forms keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

// A scratch directory that is the persistent data directory while it exists.
class ScratchDataDir : public ScratchDir {
 public:
  // The base is built first, so path() is ready, and the old path is saved before the body
  // replaces it.
  ScratchDataDir() : previous_(kz::Application::persistentDataPath()) { kz::Application::SetPersistentDataPath(path()); }
  // Runs before the base destructor, so the data path no longer names the directory when it is
  // deleted.
  ~ScratchDataDir() { kz::Application::SetPersistentDataPath(previous_); }

 private:
  std::string previous_;
};

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fwtest
