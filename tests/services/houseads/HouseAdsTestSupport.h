/*
 * Gives the house-ads tests a real HTTP peer, ways to wait for it and a record of what was logged.
 * HouseAdsServer starts the script as a child process and learns its port from the first output
 * line; host() is then what a test puts in the client's host setting. Replies come back through
 * the main-thread queue, which PumpUntil drains and WaitForPending only watches. LogCapture
 * records debug lines for as long as it lives. The server ends with its object, so it has to
 * outlive the requests sent to it.
 */
#pragma once
// Runs tools/houseads_server.py on loopback for one test, and pumps the main-thread queue
// until a request has answered.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/MainThread.h"
#include "platform/log/Log.h"

// Handed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace houseads_test {

inline std::string FixtureDir() { return std::string(KUZARO_TEST_FIXTURES) + "/services/houseads"; }
inline std::string ServerScript() {
  return std::filesystem::weakly_canonical(std::string(KUZARO_TEST_FIXTURES) + "/../../tools/houseads_server.py")
      .string();
}

// Takes the first executable match, from left to right, and skips empty PATH entries. An empty
// result means none was found, not even at the fixed fallback path.
inline std::string FindPython3() {
  if (const char* env = std::getenv("PATH")) {
    std::stringstream dirs(env);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      if (dir.empty()) continue;
      std::string candidate = dir + "/python3";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "";
}

// The server in its own process group, so the teardown ends it and anything it started.
class HouseAdsServer {
 public:
  // The modes are passed on as extra arguments. Problems are reported with ADD_FAILURE, since
  // googletest's ASSERT macros cannot be used in a constructor; the port then stays 0.
  explicit HouseAdsServer(const std::vector<std::string>& modes, std::string dir = FixtureDir() + "/server") {
    const std::string python = FindPython3();
    if (python.empty()) {
      ADD_FAILURE() << "python3 not found on PATH; the house-ads tests need it";
      return;
    }
    // The process id separates test programs running side by side, and the counter separates
    // servers within one program.
    errPath_ = ::testing::TempDir() + "houseads_server_" + std::to_string(::getpid()) + "_" +
               std::to_string(counter()++) + ".log";

    int out[2];
    if (::pipe(out) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    // Port 0 leaves the choice to the system, so parallel tests do not compete for a fixed number.
    std::vector<std::string> args = {python, ServerScript(), "--port", "0", "--dir", dir};
    args.insert(args.end(), modes.begin(), modes.end());
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    // The list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: the pipe's write end has to become stdout before the
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Error output goes to a file, not a pipe, so ErrorLog can read it at any time and the server
    // never blocks on a full pipe.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group numbered by its own pid, which is what the
    // destructor signals.
    posix_spawnattr_setpgroup(&attr, 0);
    const int rc = ::posix_spawn(&pid_, python.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(out[1]);
    if (rc != 0) {
      ::close(out[0]);
      // After a failed spawn the pid is unspecified; -1 keeps the destructor from signalling it.
      pid_ = -1;
      ADD_FAILURE() << "could not start " << python;
      return;
    }

    // The first stdout line is "PORT <n>"; end of file means the server died first.
    std::string line;
    // Read byte by byte, so the loop ends at the line break without waiting for more output. End
    // of file can be seen only because the parent has closed its copy of the write end.
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    // Skips the five characters of "PORT ": "PORT 8123" gives 8123. Any other line leaves 0, which
    // is reported below.
    if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
    if (port_ <= 0) ADD_FAILURE() << "house-ads server did not start: \"" << line << "\"\n" << ErrorLog();
  }

  // The negative pid signals the whole group, and waitpid then reaps the child so that no zombie
  // is left. The log is removed last, once the server has ended.
  ~HouseAdsServer() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!errPath_.empty()) std::filesystem::remove(errPath_);
  }

  // A copy would signal the same process and delete the same log a second time.
  HouseAdsServer(const HouseAdsServer&) = delete;
  HouseAdsServer& operator=(const HouseAdsServer&) = delete;

  int port() const { return port_; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string ErrorLog() const {
    std::ifstream in(errPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // A static inside an inline function is shared by all sources that include this header, so the
  // numbers do not repeat within one program.
  static int& counter() {
    static int n = 0;
    return n;
  }
  pid_t pid_ = -1;
  int port_ = 0;
  std::string errPath_;
};

// Drains the main-thread queue until `done` holds. The round count only bounds a broken
// test; the slowest request here (a 2 s timeout) needs a fraction of it.
template <class Done>
bool PumpUntil(Done done, int rounds = 4000) {
  // Draining comes before the check, so a completion that has just been posted counts in the same
  // round. The sleeps bound the wait at about 4000 x 5 ms, 20 seconds.
  for (int i = 0; i < rounds; ++i) {
    kz::MainThread::Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Waits, without draining, until something has been posted.
inline bool WaitForPending(int rounds = 4000) {
  // Lets a test catch the moment when a completion is queued but its callback has not run yet.
  for (int i = 0; i < rounds; ++i) {
    if (kz::MainThread::HasPending()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

struct LogLine {
  kz::LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  // The hook holds this object's address, so the capture has to stay where it was built until the
  // destructor removes the hook. The lock covers lines logged from other threads.
  LogCapture() {
    id_ = kz::Debug::AddHook([this](kz::LogLevel level, const std::string& text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, text});
    });
  }
  ~LogCapture() { kz::Debug::RemoveHook(id_); }
  // Returns a copy, so callers can go through it without the lock while logging continues.
  std::vector<LogLine> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Level and full text must both be equal; a line that merely contains the text is not counted.
  int Count(kz::LogLevel level, const std::string& text) const {
    int n = 0;
    for (auto& l : lines())
      if (l.level == level && l.text == text) ++n;
    return n;
  }

 private:
  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int id_ = 0;
};

}  // namespace houseads_test
