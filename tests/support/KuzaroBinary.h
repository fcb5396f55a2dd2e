#pragma once
// Running the real game binary from a test: `kuzaro ARGS`, with standard error in the output.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kztest {

struct RunResult {
  int code = -1;  // the exit code, -1 when it did not exit normally
  std::string output;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `args` go to the shell as they are: quote paths with Quote. `env` is prefixed ("NAME=value ...").
// `cwd`, when given, is the working folder of the run (where `screenshot` lines write).
inline RunResult RunKuzaro(const std::string& args, const std::string& env = "", const std::string& cwd = "") {
  RunResult r;
  const std::string cmd = (cwd.empty() ? "" : "cd " + Quote(cwd) + " && ") + env + (env.empty() ? "" : " ") +
                          Quote(KUZARO_BINARY) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A fresh folder for the running test, removed again when it goes.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kztest
