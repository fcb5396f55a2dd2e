#pragma once
// A fresh engine per test, with assets from a fixture folder and the log captured.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace kztest {

class LogCapture {
 public:
  LogCapture() {
    id_ = kz::Debug::AddHook([this](kz::LogLevel, const std::string& m) {
      std::lock_guard lock(mu_);
      lines_.push_back(m);
    });
  }
  ~LogCapture() { kz::Debug::RemoveHook(id_); }
  bool Contains(const std::string& text) const {
    std::lock_guard lock(mu_);
    for (auto& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mu_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mu_);
    lines_.clear();
  }

 private:
  mutable std::mutex mu_;
  std::vector<std::string> lines_;
  int id_;
};

class EngineTest : public ::testing::Test {
 protected:
  // `assets` is a folder under tests/fixtures (or an absolute path).
  explicit EngineTest(std::string assets = "platform/assets") {
    kz::Application::SetAssetsPath(assets.empty() || assets[0] == '/' ? assets
                                                                      : std::string(KUZARO_TEST_FIXTURES) + "/" + assets);
  }
  void SetUp() override { kz::Engine::Reset(); }
  void TearDown() override { kz::Engine::Reset(); }
  LogCapture log;
};

}  // namespace kztest
