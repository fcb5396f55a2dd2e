/*
 * Passes each event straight to one replaceable sink on the emitting thread; without a sink, Emit
 * does nothing.
 */
#include "platform/log/Trace.h"

namespace kz::Trace {
namespace {
Sink& TheSink() {
  static Sink s;
  return s;
}
}  // namespace
void SetSink(Sink sink) { TheSink() = std::move(sink); }
bool Enabled() { return static_cast<bool>(TheSink()); }
void Emit(const std::string& kind, const std::string& details) {
  if (auto& s = TheSink()) s(kind, details);
}
}  // namespace kz::Trace
