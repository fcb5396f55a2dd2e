/*
 * Checks the helpers that run an action under a read, write or upgradeable read lock. The lock
 * must be released when the action throws, a writer must be alone, and an upgradeable reader must
 * be able to go on to writing. A lock that is wrongly held shows up as a hang rather than a failed
 * expectation.
 */
#include "framework/prefs/ReadWriteLockSlimExtend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ReadWriteLockTest, TheLockIsReleasedWhenTheActionThrows) {
  ReadWriteLock lock;
  EXPECT_THROW(ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [] { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_THROW(ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [] { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_THROW(
      ReadWriteLockSlimExtend::PerformUsingUpgradeableReadLock(lock, [] { throw std::runtime_error("x"); }),
      std::runtime_error);
  bool ran = false;
  ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [&] { ran = true; });  // would hang if still held
  EXPECT_TRUE(ran);
}

TEST(ReadWriteLockTest, WritersExcludeEachOtherAndReaders) {
  ReadWriteLock lock;
  int counter = 0;
  std::atomic<bool> overlap{false};
  // Writers add 1 and readers add 100, so one number tells who is inside. Three readers make 300,
  // which is fine, while 201 would mean a writer beside two readers.
  std::atomic<int> inside{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        if (t % 2 == 0) {
          ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [&] {
            // fetch_add returns the earlier value, so anything but 0 means that somebody was
            // already inside.
            if (inside.fetch_add(1) != 0) overlap = true;
            // A plain int on purpose: only the write lock protects it, so overlapping writers
            // could lose increments.
            ++counter;
            inside.fetch_sub(1);
          });
        } else {
          ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [&] {
            inside.fetch_add(100);
            if (inside.load() % 100 != 0) overlap = true;
            inside.fetch_sub(100);
          });
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_FALSE(overlap);
  // Threads 0, 2 and 4 write, 500 times each.
  EXPECT_EQ(counter, 1500);
}

TEST(ReadWriteLockTest, AnUpgradeableReaderCanTakeTheWriteLock) {
  ReadWriteLock lock;
  bool wrote = false;
  ReadWriteLockSlimExtend::PerformUsingUpgradeableReadLock(lock, [&] {
    ReadWriteLockSlimExtend::PerformUsingReadLock(lock, [] {});  // readers may sit beside it
    ReadWriteLockSlimExtend::PerformUsingWriteLock(lock, [&] { wrote = true; });
  });
  EXPECT_TRUE(wrote);
}

}  // namespace
