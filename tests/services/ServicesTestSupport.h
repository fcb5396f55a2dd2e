#pragma once
// Shared by the services' tests: a fresh engine on the game's own assets, a scratch data
// directory, the build settings cleared, and the trace recorded with its times.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Trace.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"
#include "support/TraceWatch.h"

namespace svctest {

using TraceLine = kztest::TraceEvent;

class ServicesTest : public kztest::EngineTest {
 protected:
  explicit ServicesTest(std::string assets = KUZARO_SOURCE_ASSETS) : EngineTest(std::move(assets)) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kuzaro-svc-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    dataDir_ = ::mkdtemp(buf.data());
    savedDataDir_ = kz::Application::persistentDataPath();
    kz::Application::SetPersistentDataPath(dataDir_);
    kz::Settings::Clear();
    kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
    kz::Application::SetPlatform(kz::RuntimePlatform::LinuxPlayer);
    kz::Application::SetSystemLanguage("en");
    kz::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    XPlayerPrefs::Unload();
    EngineTest::SetUp();
    trace.Clear();
  }

  void TearDown() override {
    EngineTest::TearDown();
    XPlayerPrefs::Unload();
    kz::MainThread::Drain();
    kz::Settings::Clear();
    kz::Application::SetUrlOpener(nullptr);
    kz::Application::SetPlatform(kz::RuntimePlatform::LinuxPlayer);
    kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
    kz::Application::SetPersistentDataPath(savedDataDir_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Trace lines of `kind` whose details start with `prefix`.
  std::vector<TraceLine> Traced(const std::string& prefix, const std::string& kind = "ad") const {
    return trace.Starting(kind, prefix);
  }
  int CountTraced(const std::string& prefix, const std::string& kind = "ad") const {
    return static_cast<int>(Traced(prefix, kind).size());
  }

  // Ticks until `done` holds, at most `seconds` of game time; true when it held.
  static bool TickUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      kz::Engine::Tick();
    }
    return done();
  }

  const std::string& dataDir() const { return dataDir_; }

  kztest::TraceWatch trace;  // the whole trace of the test, stamped (tests/support/TraceWatch.h)
  std::vector<std::string> opened;

 private:
  std::string dataDir_;
  std::string savedDataDir_;
};

}  // namespace svctest
