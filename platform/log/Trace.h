#pragma once
// The event trace: one line per thing that happened ("scene load Stage", "show Stage/Canvas/Dialog").
// The engine and the game emit; the script runner installs a sink that stamps the game time.
#include <functional>
#include <string>

namespace kz::Trace {
using Sink = std::function<void(const std::string& kind, const std::string& details)>;
void SetSink(Sink sink);  // empty sink: tracing off
bool Enabled();
void Emit(const std::string& kind, const std::string& details);
}  // namespace kz::Trace
