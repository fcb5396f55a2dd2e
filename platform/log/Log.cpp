/*
 * Sends each message to standard error, an optional file and the registered hooks, all held in one
 * mutex-guarded state. Write does the work for the three level shortcuts: it prints under the
 * lock, so lines from different threads do not mix, then calls the hooks.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace kz::Debug {
namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, LogHook> hooks;
  int nextId = 1;
  bool echo = true;
  std::FILE* file = nullptr;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warn";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

void Write(LogLevel level, std::string_view message) {
  std::string text(message);
  std::map<int, LogHook> hooks;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
      std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
      std::fflush(s.file);
    }
    hooks = s.hooks;  // copy: a hook may add or remove hooks
  }
  // The lock is released by now, so a hook can itself log or add a hook without deadlocking.
  for (auto& [id, hook] : hooks) hook(level, text);
}

void Log(std::string_view m) { Write(LogLevel::Info, m); }
void LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void LogError(std::string_view m) { Write(LogLevel::Error, m); }

int AddHook(LogHook hook) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids only grow, so a removed id is not handed out again, and the ordered map runs hooks in the
  // order they were added.
  int id = s.nextId++;
  s.hooks[id] = std::move(hook);
  return id;
}
void RemoveHook(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.hooks.erase(id);
}
void SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}
bool SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The old file closes first; if the new one cannot be opened, file is null and Write skips the
  // copy.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}
}  // namespace kz::Debug
