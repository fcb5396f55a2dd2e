#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kz::Debug {
namespace {
struct HookEntry {
  LogHook fn;
  std::atomic<bool> removed{false};
};
struct LogState {
  std::mutex mutex;
  // Held while hooks run: RemoveHook takes it too, so once it returns no other thread is still
  // inside the removed hook (whose owner may be gone next). Recursive: a hook may log or remove.
  std::recursive_mutex calling;
  std::map<int, std::shared_ptr<HookEntry>> hooks;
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
  auto& s = State();
  std::vector<std::shared_ptr<HookEntry>> hooks;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
      std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
      std::fflush(s.file);
    }
    for (auto& [id, entry] : s.hooks) hooks.push_back(entry);  // copy: a hook may add or remove hooks
  }
  if (hooks.empty()) return;
  std::lock_guard calling(s.calling);
  for (auto& entry : hooks)
    if (!entry->removed) entry->fn(level, text);
}

void Log(std::string_view m) { Write(LogLevel::Info, m); }
void LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void LogError(std::string_view m) { Write(LogLevel::Error, m); }

int AddHook(LogHook hook) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  auto entry = std::make_shared<HookEntry>();
  entry->fn = std::move(hook);
  s.hooks[id] = std::move(entry);
  return id;
}
void RemoveHook(int id) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    auto it = s.hooks.find(id);
    if (it == s.hooks.end()) return;
    it->second->removed = true;
    s.hooks.erase(it);
  }
  // Waits for a call of it running on another thread to end.
  std::lock_guard calling(s.calling);
}
void SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}
bool SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}
}  // namespace kz::Debug
