#pragma once
// Test support for the stage play: two asset folders, a trace with times, and a finger.
//
// - UnitAssets(): small fixture templates (tests/fixtures/game/stage/unit): a bare stage scene,
//   an item template, a Kuzaro whose states hold still, zones with short reactions.
// - GameAssets(): the game's own templates, pictures, sounds and its Bootstrap and Stage
//   scenes, with empty Start, Top and Ending scenes beside them so that nothing else plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/ShellTestSupport.h"
#include "platform/backends/common/TraceRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace stagetest {

inline std::string Fixtures() { return std::string(KUZARO_TEST_FIXTURES) + "/game/stage"; }
inline std::string UnitAssets() { return Fixtures() + "/unit"; }

// Built once per test process, in the temporary folder.
inline std::string GameAssets() {
  namespace fs = std::filesystem;
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("kuzaro-stage-assets-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "Scenes");
    const fs::path game = shelltest::GameAssets();
    fs::create_directory_symlink(game / "Resources", d / "Resources");
    for (const char* s : {"Bootstrap", "Stage"})
      fs::create_symlink(game / "Scenes" / (std::string(s) + ".json"), d / "Scenes" / (std::string(s) + ".json"));
    for (const char* s : {"Start", "Top", "Ending"})
      fs::copy_file(fs::path(Fixtures()) / "empty_scene.json", d / "Scenes" / (std::string(s) + ".json"));
    if (fs::exists(game / "settings.json")) fs::create_symlink(game / "settings.json", d / "settings.json");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("kuzaro-stage-assets-" + std::to_string(::getpid())), ec);
    });
    return d.string();
  }();
  return dir;
}

// The event trace of the test, with the runner's stamps (frames x 1/60 s).
class TraceLog {
 public:
  struct Event {
    double t = 0;
    std::string kind, details;
  };
  TraceLog() : recorder_(std::make_unique<kz::TraceRecorder>(out_)) {}

  std::vector<Event> Events() const {
    std::vector<Event> out;
    std::istringstream in(out_.str());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("T=", 0) != 0) continue;
      Event e;
      size_t sp = line.find(' ');
      e.t = std::stod(line.substr(2, sp - 2));
      size_t sp2 = line.find(' ', sp + 1);
      e.kind = line.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
      e.details = sp2 == std::string::npos ? "" : line.substr(sp2 + 1);
      out.push_back(e);
    }
    return out;
  }
  // Time of the first event of `kind` whose details contain `text`, at or after `from`.
  std::optional<double> First(const std::string& kind, const std::string& text, double from = -1) const {
    for (auto& e : Events())
      if (e.t + 1e-9 >= from && e.kind == kind && e.details.find(text) != std::string::npos) return e.t;
    return std::nullopt;
  }
  // Details of every event of `kind`, in order.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.kind == kind) out.push_back(e.details);
    return out;
  }
  // "kind details" lines of events of the given kinds at or after `from`, stamped relative to it.
  std::vector<std::string> Since(double from, const std::vector<std::string>& kinds) const {
    std::vector<std::string> out;
    for (auto& e : Events()) {
      if (e.t + 1e-9 < from) continue;
      for (auto& k : kinds)
        if (e.kind == k) {
          std::ostringstream s;
          s.setf(std::ios::fixed);
          s.precision(3);
          s << (e.t - from) << " " << e.kind << " " << e.details;
          out.push_back(s.str());
        }
    }
    return out;
  }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  std::unique_ptr<kz::TraceRecorder> recorder_;
};

// The clock the trace stamps.
inline double Now() { return std::round(kz::Time::unscaledTime() * 1000.0) / 1000.0; }

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) kz::Engine::Tick();
}
// Whole frames for `seconds` of game time (1/60 s each).
inline void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

inline kz::Vector2 ScreenOf(kz::GameObject* g) {
  kz::Rect r = g->transform().rect();
  kz::Vector2 canvas = g->transform().localToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
  return kz::CanvasToScreen(canvas);
}

// A finger on the screen, as the runner moves it.
inline void Tap(kz::GameObject* g) {
  kz::Vector2 p = ScreenOf(g);
  kz::EventSystem::PointerDown(p);
  Frames(1);
  kz::EventSystem::PointerUp(p);
  Frames(1);
}
inline void DragTo(kz::Vector2 from, kz::Vector2 to) {
  kz::EventSystem::PointerDown(from);
  Frames(1);
  for (int i = 1; i <= 12; ++i) {
    kz::EventSystem::PointerMove(from + (to - from) * (float(i) / 12));
    Frames(1);
  }
  kz::EventSystem::PointerUp(to);
  Frames(1);
}
inline void Drag(kz::GameObject* item, kz::GameObject* to) { DragTo(ScreenOf(item), ScreenOf(to)); }

class StageTest : public shelltest::ShellTest {
 protected:
  explicit StageTest(std::string assets = UnitAssets()) : shelltest::ShellTest(std::move(assets)) {}

  // Boot scene and stage scene, as a stage list would open them, with `stageId` saved.
  void OpenStage(int stageId) {
    kz::SaveStore::Save("StageId", stageId);
    ASSERT_NE(kz::SceneManager::LoadNow("Bootstrap"), nullptr);
    ASSERT_NE(kz::SceneManager::LoadNow("Stage"), nullptr);
    Frames(1);
  }
  static kz::GameObject* Find(const std::string& path) {
    kz::Scene* stage = kz::SceneManager::GetSceneByName("Stage");
    if (!stage) return nullptr;
    auto slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (kz::GameObject* g : stage->GetRootGameObjects())
      if (g->name() == root) return slash == std::string::npos ? g : g->transform().Find(path.substr(slash + 1));
    return nullptr;
  }
};

}  // namespace stagetest
