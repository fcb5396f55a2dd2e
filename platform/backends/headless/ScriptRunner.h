#pragma once
// The script runner behind `kuzaro script FILE`: plays the game from a fresh start of the first
// scene at a fixed 60 frames per second, one command per line (see docs/runner.md).
// Exit codes: 0 every line ran and held, 1 the first line that failed ("line N: ..."), 2 a
// script that cannot be parsed (nothing is run then).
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

}  // namespace kz
