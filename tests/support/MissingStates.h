#pragma once
// Every test fails when the code under test plays an animator state that its controller lacks:
// the engine logs that as an error (Animator::kMissingStateError ...) and plays nothing, so a
// sequence would go on without its motion. TestMain watches the log for it; a test that plays a
// missing state on purpose says so with an AllowMissingStates scope.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"

namespace kztest {

class AllowMissingStates {
 public:
  AllowMissingStates() { ++Depth(); }
  ~AllowMissingStates() { --Depth(); }
  AllowMissingStates(const AllowMissingStates&) = delete;
  AllowMissingStates& operator=(const AllowMissingStates&) = delete;
  static std::atomic<int>& Depth() {
    static std::atomic<int> depth{0};
    return depth;
  }
};

inline void WatchMissingStates() {
  kz::Debug::AddHook([](kz::LogLevel level, const std::string& m) {
    if (level != kz::LogLevel::Error || m.rfind(kz::Animator::kMissingStateError, 0) != 0) return;
    if (AllowMissingStates::Depth() > 0 || !::testing::UnitTest::GetInstance()->current_test_info()) return;
    ADD_FAILURE() << m << " — the code plays a state this animator's controller does not have";
  });
}

}  // namespace kztest
