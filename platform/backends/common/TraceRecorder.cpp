/*
 * Turns engine events into trace lines and writes them to a file, standard output or a stream.
 * Observers for animators, tweens and input format their event and emit it to the trace sink,
 * which ends in one writer; log lines reach the same writer through their own hook. A mutex keeps
 * lines whole when threads log at once, and each line is flushed as it is written.
 */
#include "platform/backends/common/TraceRecorder.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "platform/ui/UI.h"

namespace kz {

struct TraceRecorder::Impl {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool ownsFile = false;
  std::ostream* stream = nullptr;
  std::string error;
  int logHook = 0;
  std::thread::id mainThread = std::this_thread::get_id();

  void Write(const std::string& kind, const std::string& details) {
    // A worker's line carries the last stamp the main thread wrote: after T=1.250 there, a
    // worker's warning also says T=1.250. The main thread is the one that built the recorder.
    bool onMain = std::this_thread::get_id() == mainThread;
    // Log lines from worker threads must not read the main loop's clock while it moves.
    std::string stamp = onMain ? Stamp() : "";
    std::string rest = " " + kind;
    if (!details.empty()) rest += " " + OneLine(details);
    rest += "\n";
    std::lock_guard lock(mutex);
    if (onMain) lastStamp = stamp;
    std::string line = "T=" + lastStamp + rest;
    if (stream) {
      *stream << line;
      stream->flush();
    } else if (file) {
      std::fwrite(line.data(), 1, line.size(), file);
      std::fflush(file);
    }
  }

  // One event, one line: a message with line breaks keeps them as "\n".
  static std::string OneLine(const std::string& s) {
    if (s.find_first_of("\r\n") == std::string::npos) return s;
    std::string out;
    for (char c : s) {
      if (c == '\n') out += "\\n";
      else if (c != '\r') out += c;
    }
    return out;
  }

  std::string lastStamp = "0.000";
};

TraceRecorder::TraceRecorder(const std::string& file) : impl_(std::make_unique<Impl>()) {
  if (file == "-") {
    impl_->file = stdout;
  } else {
    impl_->file = std::fopen(file.c_str(), "w");
    impl_->ownsFile = impl_->file != nullptr;
    if (!impl_->file) impl_->error = "cannot write the trace file " + file;
  }
  if (impl_->file) Install();
}

TraceRecorder::TraceRecorder(std::ostream& stream) : impl_(std::make_unique<Impl>()) {
  impl_->stream = &stream;
  Install();
}

void TraceRecorder::Install() {
  Impl* impl = impl_.get();
  // The callbacks hold the bare Impl pointer, so they must be gone before the Impl is destroyed.
  Trace::SetSink([impl](const std::string& kind, const std::string& details) { impl->Write(kind, details); });
  impl->logHook = Debug::AddHook([impl](LogLevel level, const std::string& message) {
    const char* kind = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warn" : "log";
    impl->Write(kind, message);
  });
  Animator::SetStateObserver([](Animator* a, const std::string& state) {
    Trace::Emit("anim", a->gameObject()->Path() + " " + state);
  });
  Animator::SetParamObserver([](Animator* a, const std::string& name, const std::string& value) {
    Trace::Emit("param", a->gameObject()->Path() + " " + name + "=" + value);
  });
  Tween::SetMoveObserver([](GameObject* g, Vector3 to, float seconds) {
    Trace::Emit("tween", g->Path() + " " + Number(to.x) + "," + Number(to.y) + "," + Number(to.z) + " " +
                             Number(seconds));
  });
  EventSystem::SetObserver([](const char* what, GameObject* g) {
    Trace::Emit("input", std::string(what) + " " + (g ? g->Path() : std::string("none")));
  });
}

TraceRecorder::~TraceRecorder() {
  // The same condition under which Install ran: a recorder whose file did not open leaves the
  // hooks alone. The sources are detached before the sink they feed.
  if (impl_->file || impl_->stream) {
    EventSystem::SetObserver(nullptr);
    Tween::SetMoveObserver(nullptr);
    Animator::SetParamObserver(nullptr);
    Animator::SetStateObserver(nullptr);
    Debug::RemoveHook(impl_->logHook);
    Trace::SetSink(nullptr);
  }
  // Waits for a line another thread is still writing before the file is closed.
  std::lock_guard lock(impl_->mutex);
  if (impl_->ownsFile) std::fclose(impl_->file);
  impl_->file = nullptr;
}

bool TraceRecorder::ok() const { return impl_->error.empty(); }
const std::string& TraceRecorder::error() const { return impl_->error; }

std::string TraceRecorder::Stamp() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", Time::unscaledTime());
  return buf;
}

std::string TraceRecorder::Number(double v) {
  if (v == 0) return "0";  // no "-0"
  // A float widened to double prints as the float it was ("0.8", not "0.800000011920929").
  float f = static_cast<float>(v);
  // A double such as 0.1 changes when narrowed to float, so it fails this test and is printed from
  // the double itself; 0.5 passes and takes the float path.
  if (static_cast<double>(f) == v) return Number(f);
  char buf[64];
  // to_chars writes no terminating zero, so the end comes from r.ptr; the shortest form of a
  // double fits the buffer with room to spare.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string TraceRecorder::Number(float v) {
  if (v == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace kz
