#pragma once
// Engine log: three levels to standard error, plus hooks (the runner's trace listens here).
#include <functional>
#include <string>
#include <string_view>

namespace kz {

enum class LogLevel { Info, Warning, Error };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

using LogHook = std::function<void(LogLevel, const std::string&)>;
// Returns an id for RemoveHook. Hooks run on the thread that logged.
int AddHook(LogHook hook);
// Once RemoveHook returns, the hook is not running on any other thread and is never called again.
void RemoveHook(int id);
// Off by default in tests that expect noise; the messages still reach the hooks.
void SetEchoToStderr(bool echo);
// Optional copy of every line into a file (the --log-file option).
bool SetLogFile(const std::string& path);
}  // namespace Debug

}  // namespace kz
