#pragma once
// Test support for the stage play: two asset folders, the trace with times, and the finger.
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
#include "support/TraceWatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"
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
using TraceLog = kztest::TraceWatch;

// The clock the trace stamps.
inline double Now() { return std::round(kz::Time::unscaledTime() * 1000.0) / 1000.0; }

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) kz::Engine::Tick();
}
// Whole frames for `seconds` of game time (1/60 s each).
inline void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

// The finger the runner moves (platform/ui/Finger.h).
inline kz::Vector2 ScreenOf(kz::GameObject* g) { return kz::Finger::CentreOnScreen(g); }
inline void Tap(kz::GameObject* g) { kz::Finger::Tap(g); }
inline void DragTo(kz::Vector2 from, kz::Vector2 to) { kz::Finger::Drag(from, to); }
inline void Drag(kz::GameObject* item, kz::GameObject* to) { kz::Finger::Drag(item, to); }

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
