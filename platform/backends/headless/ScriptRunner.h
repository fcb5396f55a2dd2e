#pragma once
// The script runner behind `kuzaro script FILE`: plays the game from a fresh start of the first
// scene at a fixed 60 frames per second, one command per line (see docs/runner.md).
// Exit codes: 0 every line ran and held, 1 the first line that failed ("line N: ..."), 2 a
// script that cannot be parsed (nothing is run then).
#include <memory>
#include <ostream>
#include <string>

namespace kz {

struct ScriptOptions {
  std::string trace;                  // "" no trace, "-" standard output, else a file
  std::ostream* traceStream = nullptr;  // tests: the trace into a stream (wins over `trace`)
  std::ostream* messages = nullptr;   // failures and the summary; standard error when null
  std::string fontPath;               // for `screenshot`; empty: the default font
  std::string firstScene = "Bootstrap";
};

// Runs the script at `path` in this process. The engine is reset first; the caller sets the
// data directory, assets, screen and device facts beforehand. The scenes are left as the script
// ended (tests look at them); reset the engine afterwards.
int RunScript(const std::string& path, const ScriptOptions& options = {});

// How one line given from code went.
struct ScriptLineResult {
  enum class Status {
    Held,          // it ran and its expectation held (or it was blank or a comment)
    BadLine,       // it cannot be parsed; nothing ran
    Failed,        // it ran and failed (an expectation, a missing target, a timeout)
    Threw,         // the game raised an error while it ran
    MissingState,  // the game played an animator state its controller lacks
  };
  Status status = Status::Held;
  std::string message;  // "line N: ...\n" as RunScript prints it; empty when it held
};

// A script fed one line at a time, for players that choose the next line from what the game
// shows (the monkey). The lines run exactly as they would from a file, so the lines fed make a
// script that `kuzaro script` replays frame for frame. Begin first; one session at a time.
class ScriptSession {
 public:
  explicit ScriptSession(const ScriptOptions& options = {});
  ~ScriptSession();
  // Resets the engine and asks for the first scene, as RunScript does before its first line.
  // Returns why it cannot start, or "".
  std::string Begin();
  // Parses and runs one line, numbered after the ones before it.
  ScriptLineResult Run(const std::string& line);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kz
