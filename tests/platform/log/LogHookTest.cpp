// Log hooks are called on the thread that logs; removing one must not leave it running elsewhere,
// since whoever added it is usually destroyed right after.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/log/Log.h"

using namespace kz;

TEST(LogHookTest, RemovingAHookWaitsForItsCallOnAnotherThreadAndItIsNeverCalledAgain) {
  Debug::SetEchoToStderr(false);
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls{0};
  std::atomic<bool> inside{false};
  const int id = Debug::AddHook([&](LogLevel, const std::string& m) {
    if (m != "from the other thread") return;
    inside = true;
    if (calls++ == 0) entered.set_value();
    released.wait();
    inside = false;
  });
  std::thread logger([] { Debug::Log("from the other thread"); });
  entered.get_future().wait();

  std::atomic<bool> removed{false};
  std::thread remover([&] {
    Debug::RemoveHook(id);
    removed = true;
  });
  // The hook is still inside its call: the remover has to wait for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(removed.load());
  EXPECT_TRUE(inside.load());
  release.set_value();
  remover.join();
  logger.join();
  EXPECT_TRUE(removed.load());
  EXPECT_FALSE(inside.load());

  Debug::Log("from the other thread");
  EXPECT_EQ(calls.load(), 1);
  Debug::SetEchoToStderr(true);
}

TEST(LogHookTest, AHookMayLogAndRemoveItselfWhileItRuns) {
  Debug::SetEchoToStderr(false);
  int id = 0;
  int calls = 0;
  int nested = 0;
  id = Debug::AddHook([&](LogLevel, const std::string& m) {
    if (m == "nested") {
      ++nested;
      return;
    }
    if (m != "first") return;
    ++calls;
    Debug::Log("nested");
    Debug::RemoveHook(id);
  });
  Debug::Log("first");
  Debug::Log("first");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(nested, 1);
  Debug::SetEchoToStderr(true);
}
