#pragma once
// Stage scripts and their timelines (docs/testing.md, "Testing a stage"):
//
//   tests/game/stages/NN/*.txt       runner scripts of stage NN, each one played on a fresh data
//                                    folder by the game binary; each must pass (exit 0)
//   tests/game/stages/NN/timeline    rows "SCRIPT | FROM | AT | EVENT": what the script's trace
//                                    must show, and when
//
// FROM is where the clock starts: `start` (the beginning of the trace), or trace text, or a
// chain "A > B" (the first line with B at or after the first line with A). AT is seconds after
// FROM (`0.8`, to the frame), `never` (no line with EVENT at or after FROM), or `N times` (that
// many lines with EVENT at or after FROM). EVENT is trace text. Text matches a trace line
// ("kind details") when the line contains it. `{stage}` stands for the stage's template object
// in the stage scene (Stage/StageSceneController/StageView/StageRoot/StageNN), `{root}` for its
// parent (.../StageRoot, where the practice room's "Tutorial" sits) and `{scene}` for the stage
// scene's controller object (Stage/StageSceneController).
// Lines starting with '#' and blank lines are skipped. Scripts named screenshots*.txt make
// pictures for the docs and are not played by the tests.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TraceWatch.h"

namespace kztest {

struct TimelineRow {
  int line = 0;         // in the timeline file
  std::string script;   // file name in the stage's folder
  std::string fromText;  // as written, for messages
  std::vector<std::string> from;  // the chain; empty for `start`
  enum class At { Seconds, Never, Times } at = At::Seconds;
  double seconds = 0;
  int times = 0;
  std::string event;
};

struct Timeline {
  std::vector<TimelineRow> rows;
  std::vector<std::string> errors;  // "timeline:LINE: what is wrong"
};

// Placement of one frame: the trace stamps to the millisecond, so two stamps differ from the
// exact difference by at most 1 ms.
constexpr double kTimelineTolerance = 0.0015;

inline std::string TimelineTrim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

inline std::string StagePlaceholders(std::string text, int stageId) {
  char nn[8];
  std::snprintf(nn, sizeof nn, "%02d", stageId);
  const std::pair<std::string, std::string> subs[] = {
      {"{stage}", std::string("Stage/StageSceneController/StageView/StageRoot/Stage") + nn},
      {"{root}", "Stage/StageSceneController/StageView/StageRoot"},
      {"{scene}", "Stage/StageSceneController"},
  };
  for (auto& [key, value] : subs)
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

// Reads a stage's timeline file; a missing file is an empty timeline.
inline Timeline ReadTimeline(const std::filesystem::path& file, int stageId) {
  Timeline t;
  std::ifstream in(file);
  if (!in) return t;
  const std::string name = file.filename().string();
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    ++n;
    std::string line = TimelineTrim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& why) { t.errors.push_back(name + ":" + std::to_string(n) + ": " + why); };
    std::vector<std::string> cols;
    std::stringstream ss(line);
    std::string col;
    while (std::getline(ss, col, '|')) cols.push_back(TimelineTrim(col));
    if (line.back() == '|') cols.push_back("");
    if (cols.size() != 4) {
      fail("a row is SCRIPT | FROM | AT | EVENT (found " + std::to_string(cols.size()) + " columns)");
      continue;
    }
    TimelineRow r;
    r.line = n;
    r.script = cols[0];
    r.fromText = cols[1];
    r.event = StagePlaceholders(cols[3], stageId);
    if (r.script.empty() || r.script.find('/') != std::string::npos || r.script.size() < 5 ||
        r.script.compare(r.script.size() - 4, 4, ".txt") != 0) {
      fail("SCRIPT is a .txt file of this folder, not \"" + r.script + "\"");
      continue;
    }
    if (r.event.empty()) {
      fail("EVENT is empty");
      continue;
    }
    if (r.fromText.empty()) {
      fail("FROM is empty (write `start` for the beginning of the trace)");
      continue;
    }
    if (r.fromText != "start") {
      // Padded, so that a '>' at either end leaves an empty link.
      std::string from = " " + StagePlaceholders(r.fromText, stageId) + " ";
      size_t pos = 0;
      bool bad = false;
      while (true) {
        size_t gt = from.find(" > ", pos);
        std::string link = TimelineTrim(from.substr(pos, gt == std::string::npos ? std::string::npos : gt - pos));
        if (link.empty()) bad = true;
        r.from.push_back(link);
        if (gt == std::string::npos) break;
        pos = gt + 3;
      }
      if (bad) {
        fail("FROM has an empty link: \"" + r.fromText + "\"");
        continue;
      }
    }
    const std::string& at = cols[2];
    if (at == "never") {
      r.at = TimelineRow::At::Never;
    } else if (at.size() > 6 && at.compare(at.size() - 6, 6, " times") == 0) {
      r.at = TimelineRow::At::Times;
      try {
        size_t used = 0;
        r.times = std::stoi(at.substr(0, at.size() - 6), &used);
        if (used != at.size() - 6 || r.times < 1) throw std::invalid_argument(at);
      } catch (...) {
        fail("AT \"" + at + "\": N times with N a whole number from 1 (or `never`)");
        continue;
      }
    } else {
      try {
        size_t used = 0;
        r.seconds = std::stod(at, &used);
        if (used != at.size() || !std::isfinite(r.seconds) || r.seconds < 0) throw std::invalid_argument(at);
      } catch (...) {
        fail("AT \"" + at + "\" is not seconds (0.8), `never` or `N times`");
        continue;
      }
    }
    t.rows.push_back(std::move(r));
  }
  return t;
}

// Empty when the trace bears the row out; otherwise what is wrong, with the trace around it.
inline std::string CheckTimelineRow(const TraceWatch& trace, const TimelineRow& r) {
  std::ostringstream why;
  why.setf(std::ios::fixed);
  why.precision(3);
  const std::string where = "timeline:" + std::to_string(r.line) + ": ";
  double from = TraceWatch::kStart;
  if (!r.from.empty()) {
    auto at = trace.Chain(r.from);
    if (!at) {
      // Say which link is missing.
      double t = TraceWatch::kStart;
      for (auto& link : r.from) {
        auto hit = trace.FirstLine(link, t);
        if (!hit) {
          why << where << "FROM \"" << r.fromText << "\": no trace line with \"" << link << "\""
              << (t == TraceWatch::kStart ? "" : " after the link before it");
          return why.str();
        }
        t = *hit;
      }
      return where + "FROM \"" + r.fromText + "\" is not in the trace";
    }
    from = *at;
  }
  auto context = [&] {
    std::string out = "\n  the trace from there (times relative to it):";
    int n = 0;
    for (auto& l : trace.Since(from == TraceWatch::kStart ? 0 : from,
                               {"mark", "blocker", "anim", "show", "hide", "tween", "sound", "scene", "input"})) {
      if (++n > 40) {
        out += "\n    ...";
        break;
      }
      out += "\n    " + l;
    }
    return out;
  };
  switch (r.at) {
    case TimelineRow::At::Seconds: {
      auto hit = trace.FirstLine(r.event, from);
      const double base = from == TraceWatch::kStart ? 0 : from;
      if (!hit) {
        why << where << "\"" << r.event << "\" expected " << r.seconds << " s after \"" << r.fromText
            << "\", but no such line follows it" << context();
        return why.str();
      }
      if (std::fabs((*hit - base) - r.seconds) > kTimelineTolerance) {
        why << where << "\"" << r.event << "\" expected " << r.seconds << " s after \"" << r.fromText << "\", found at "
            << (*hit - base) << " s" << context();
        return why.str();
      }
      return "";
    }
    case TimelineRow::At::Never: {
      auto hit = trace.FirstLine(r.event, from);
      if (hit) {
        why << where << "\"" << r.event << "\" expected never after \"" << r.fromText << "\", found at "
            << (*hit - (from == TraceWatch::kStart ? 0 : from)) << " s" << context();
        return why.str();
      }
      return "";
    }
    case TimelineRow::At::Times: {
      int n = trace.Count(r.event, from);
      if (n != r.times) {
        why << where << "\"" << r.event << "\" expected " << r.times << " times after \"" << r.fromText << "\", found "
            << n << context();
        return why.str();
      }
      return "";
    }
  }
  return "";
}

struct StageScript {
  int stageId = 0;
  std::filesystem::path file;
  std::string CaseName() const {
    char nn[8];
    std::snprintf(nn, sizeof nn, "%02d", stageId);
    std::string name = std::string("Stage") + nn + "_" + file.stem().string();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

// gtest prints a case's parameter as this (ctest shows it beside the case's name).
inline void PrintTo(const StageScript& s, std::ostream* os) { *os << s.file.parent_path().filename().string() << "/" << s.file.filename().string(); }

// Every script of every stage folder (two-digit names) under `root`, in order.
inline std::vector<StageScript> FindStageScripts(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<StageScript> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  for (auto& dir : fs::directory_iterator(root)) {
    const std::string name = dir.path().filename().string();
    if (!dir.is_directory() || name.size() != 2 || !std::isdigit(static_cast<unsigned char>(name[0])) ||
        !std::isdigit(static_cast<unsigned char>(name[1])))
      continue;
    for (auto& f : fs::directory_iterator(dir.path()))
      if (f.is_regular_file() && f.path().extension() == ".txt" && f.path().filename().string().rfind("screenshots", 0) != 0)
        out.push_back({std::stoi(name), f.path()});
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
  return out;
}

}  // namespace kztest
