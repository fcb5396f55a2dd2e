#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace kz::MainThread {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
std::function<void()> gWake;
}  // namespace

void Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
  // Under the lock: once SetWakeHook(nullptr) has returned, no wake is on its way.
  if (gWake) gWake();
}

void SetWakeHook(std::function<void()> hook) {
  std::lock_guard lock(gMutex);
  gWake = std::move(hook);
}

void Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    batch.swap(gQueue);
  }
  // Runs with the mutex released, so a callback may itself call Post without deadlocking.
  for (auto& w : batch) w();
}

bool HasPending() {
  std::lock_guard lock(gMutex);
  return !gQueue.empty();
}
}  // namespace kz::MainThread
