#pragma once
// `kuzaro bench window|headless FILE`: plays a script (the runner's language, docs/runner.md)
// and times every frame. In a window each frame is drawn by the window's renderer into a real
// SDL window (software renderer) and presented, 60 frames a second as a display shows them, or
// as fast as they go in a section opened by `mark uncapped NAME`; headless nothing is drawn and
// frames go as fast as they go. Game time stays the runner's fixed 60 frames per second, so a
// script plays the same either way.
// Prints one JSON object on standard output (see docs/bench.md).
#include <string>

#include "platform/backends/headless/ScriptRunner.h"

namespace kz::bench {

struct BenchOptions {
  bool window = false;  // draw and present every frame into a window
  bool audio = false;   // also open the sound device and play every clip on it
};

// Returns the script's exit code (see RunScript); the JSON is printed in any case.
int RunBench(const std::string& script, const ScriptOptions& scriptOptions, const BenchOptions& options);

}  // namespace kz::bench
