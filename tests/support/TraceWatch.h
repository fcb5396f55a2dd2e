#pragma once
// The event trace as tests read it: one watcher for every kind of test.
//
//   kztest::TraceWatch trace;            // records this process's trace from now on (one at a
//                                        // time: it is the trace's recorder while it lives)
//   auto run = kztest::TraceWatch::FromFile("run.trace");   // what `kuzaro --trace` wrote
//
// Events carry the runner's stamp (the engine's unscaled clock, frames x 1/60 s, to the
// millisecond), their kind ("scene", "anim", "log", "mark", ...) and their details. A "line" is
// "kind details", as the trace file has it after the stamp. Text searches are substrings unless
// the name says otherwise.
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/backends/common/TraceRecorder.h"

namespace kztest {

struct TraceEvent {
  double time = 0;  // seconds
  std::string kind, details;
  std::string line() const { return details.empty() ? kind : kind + " " + details; }
};

class TraceWatch {
 public:
  static constexpr double kStart = -std::numeric_limits<double>::infinity();

  // Records the trace of this process (the log, scenes, animators, tweens, input, ...) until it goes.
  TraceWatch() : buffer_(std::make_shared<Buffer>()) {
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    recorder_ = std::make_unique<kz::TraceRecorder>(*stream_);
  }
  ~TraceWatch() {
    recorder_.reset();  // unhooks before the stream goes
  }
  TraceWatch(TraceWatch&&) = default;
  TraceWatch& operator=(TraceWatch&&) = default;

  // A trace that a run wrote ("T=<seconds> <kind> <details>" lines; other lines are skipped).
  static TraceWatch FromText(const std::string& text) { return TraceWatch(text); }
  // An unreadable file reads as an empty trace.
  static TraceWatch FromFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return TraceWatch(s.str());
  }

  // Forgets what has been recorded so far (recording goes on).
  void Clear() {
    std::lock_guard lock(buffer_->mutex);
    buffer_->text.clear();
    parsed_ = 0;
    events_.clear();
  }

  const std::vector<TraceEvent>& Events() const {
    Parse();
    return events_;
  }
  std::string Text() const {
    std::lock_guard lock(buffer_->mutex);
    return buffer_->text;
  }
  // Every event as "kind details", in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : Events()) out.push_back(e.line());
    return out;
  }
  // Whether one event's line is exactly `line`.
  bool Has(const std::string& line) const {
    for (auto& e : Events())
      if (e.line() == line) return true;
    return false;
  }
  // The details of every event of `kind`, in order.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.kind == kind) out.push_back(e.details);
    return out;
  }
  // The events of `kind` whose details begin with `prefix`.
  std::vector<TraceEvent> Starting(const std::string& kind, const std::string& prefix) const {
    std::vector<TraceEvent> out;
    for (auto& e : Events())
      if (e.kind == kind && e.details.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  // Time of the first event of `kind` whose details contain `text`, at or after `from`.
  std::optional<double> First(const std::string& kind, const std::string& text, double from = kStart) const {
    for (auto& e : Events())
      if (e.time + 1e-9 >= from && e.kind == kind && e.details.find(text) != std::string::npos) return e.time;
    return std::nullopt;
  }
  // Time of the first event whose line contains `text` ("mark door", "anim Stage/.../Kuzaro Topple"),
  // at or after `from`.
  std::optional<double> FirstLine(const std::string& text, double from = kStart) const {
    for (auto& e : Events())
      if (e.time + 1e-9 >= from && e.line().find(text) != std::string::npos) return e.time;
    return std::nullopt;
  }
  // Time of the last of a chain: the first line containing chain[0], then the first at or after
  // it containing chain[1], and so on. nullopt when a link is missing (or the chain is empty).
  std::optional<double> Chain(const std::vector<std::string>& chain, double from = kStart) const {
    std::optional<double> at;
    double t = from;
    for (auto& link : chain) {
      at = FirstLine(link, t);
      if (!at) return std::nullopt;
      t = *at;
    }
    return at;
  }
  // How many lines contain `text`, at or after `from`.
  int Count(const std::string& text, double from = kStart) const {
    int n = 0;
    for (auto& e : Events()) n += e.time + 1e-9 >= from && e.line().find(text) != std::string::npos;
    return n;
  }
  // "seconds kind details" lines of the events of the given kinds at or after `from`, stamped
  // relative to it (3 decimals).
  std::vector<std::string> Since(double from, const std::vector<std::string>& kinds) const {
    std::vector<std::string> out;
    for (auto& e : Events()) {
      if (e.time + 1e-9 < from) continue;
      for (auto& k : kinds)
        if (e.kind == k) {
          std::ostringstream s;
          s.setf(std::ios::fixed);
          s.precision(3);
          s << (e.time - from) << " " << e.line();
          out.push_back(s.str());
        }
    }
    return out;
  }

 private:
  // The recorder writes from whichever thread logs; reads take the same lock.
  struct Buffer : std::streambuf {
    std::mutex mutex;
    std::string text;
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) {
        std::lock_guard lock(mutex);
        text.push_back(static_cast<char>(c));
      }
      return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      std::lock_guard lock(mutex);
      text.append(s, static_cast<size_t>(n));
      return n;
    }
  };

  explicit TraceWatch(const std::string& text) : buffer_(std::make_shared<Buffer>()) {
    buffer_->text = text;
    if (!text.empty() && text.back() != '\n') buffer_->text += '\n';
  }

  // Parses the complete lines written since the last call.
  void Parse() const {
    std::string fresh;
    {
      std::lock_guard lock(buffer_->mutex);
      size_t end = buffer_->text.rfind('\n');
      if (end == std::string::npos || end + 1 <= parsed_) return;
      fresh = buffer_->text.substr(parsed_, end + 1 - parsed_);
      parsed_ = end + 1;
    }
    std::istringstream in(fresh);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("T=", 0) != 0) continue;
      size_t sp = line.find(' ');
      if (sp == std::string::npos) continue;
      TraceEvent e;
      try {
        e.time = std::stod(line.substr(2, sp - 2));
      } catch (...) {
        continue;
      }
      size_t sp2 = line.find(' ', sp + 1);
      e.kind = line.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
      e.details = sp2 == std::string::npos ? "" : line.substr(sp2 + 1);
      events_.push_back(std::move(e));
    }
  }

  std::shared_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  std::unique_ptr<kz::TraceRecorder> recorder_;
  mutable size_t parsed_ = 0;
  mutable std::vector<TraceEvent> events_;
};

}  // namespace kztest
