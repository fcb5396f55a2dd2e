/*
 * A mutex-guarded queue of callbacks, filled by Post and emptied by Drain.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace kz::MainThread {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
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
