#pragma once
// Test support for the game shell: a fresh engine on a given assets folder, a private data
// directory (so the save facility starts empty), the trace recorded, and a few helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "support/EngineFixture.h"
#include "support/TraceWatch.h"

namespace shelltest {

// The game's own assets folder.
inline std::string GameAssets() { return KUZARO_SOURCE_ASSETS; }
inline std::string Fixtures() { return std::string(KUZARO_TEST_FIXTURES) + "/game/shell"; }

// The trace of the test (tests/support/TraceWatch.h).
using TraceRecorder = kztest::TraceWatch;

class ShellTest : public kztest::EngineTest {
 protected:
  explicit ShellTest(std::string assets = GameAssets()) : kztest::EngineTest(std::move(assets)) {}

  void SetUp() override {
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("kuzaro-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    kz::Application::SetPersistentDataPath(dataDir_.string());
    kz::SaveStore::Reload();
    kz::Application::SetSystemLanguage("en");
    kz::Application::SetPlatform(kz::RuntimePlatform::LinuxPlayer);
    kz::Screen::SetSize(640, 1136);
    kztest::EngineTest::SetUp();
  }
  void TearDown() override {
    kztest::EngineTest::TearDown();
    kz::SaveStore::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Frames until `scene` is loaded (at most `frames`).
  bool RunUntilLoaded(const std::string& scene, int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      if (kz::SceneManager::IsLoaded(scene)) return true;
      kz::Engine::Tick();
    }
    return kz::SceneManager::IsLoaded(scene);
  }
  std::vector<std::string> LoadedSceneNames() const {
    std::vector<std::string> out;
    for (auto* s : kz::SceneManager::loadedScenes()) out.push_back(s->name());
    return out;
  }

  std::filesystem::path dataDir_;
};

}  // namespace shelltest
