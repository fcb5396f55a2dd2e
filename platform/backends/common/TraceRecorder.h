#pragma once
// The event trace of a run (--trace): one line per event, "T=<seconds, 3 decimals> <kind> <details>".
// A recorder installs itself as the trace sink and listens to the log, the animators, the tweens
// and the event system; its destructor takes every hook away again. One at a time.
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace kz {

class TraceRecorder {
 public:
  // Writes to `file` ("-" for standard output). Check ok() afterwards.
  explicit TraceRecorder(const std::string& file);
  // Writes to a stream the caller keeps alive (tests).
  explicit TraceRecorder(std::ostream& stream);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  bool ok() const;
  const std::string& error() const;

  // The stamp is the engine's unscaled clock (frames x 1/60 s in the runner), so a paused game
  // (time scale 0) still shows when things happened.
  static std::string Stamp();
  // Numbers as the trace and the runner print them: the shortest text that reads back the same.
  static std::string Number(double v);
  static std::string Number(float v);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void Install();
};

}  // namespace kz
