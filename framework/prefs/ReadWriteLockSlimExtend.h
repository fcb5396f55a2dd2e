#pragma once
// A reader/writer lock with an upgradeable read mode, and helpers that hold it around an action.
// Any number of readers, or one writer; one upgradeable reader may sit beside the readers and
// later take the write lock without letting a writer in between. Waiting writers hold back new
// readers, so a stream of readers cannot starve them. Not recursive.
#include <condition_variable>
#include <mutex>
#include <thread>

class ReadWriteLock {
 public:
  void EnterReadLock() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return !writer_ && writersWaiting_ == 0; });
    ++readers_;
  }
  void ExitReadLock() {
    std::lock_guard lock(m_);
    --readers_;
    cv_.notify_all();
  }

  // Also the upgrade step when this thread holds the upgradeable read lock.
  void EnterWriteLock() {
    std::unique_lock lock(m_);
    ++writersWaiting_;
    const auto self = std::this_thread::get_id();
    cv_.wait(lock, [&] { return !writer_ && readers_ == 0 && (!upgrader_ || upgraderId_ == self); });
    --writersWaiting_;
    writer_ = true;
  }
  void ExitWriteLock() {
    std::lock_guard lock(m_);
    writer_ = false;
    cv_.notify_all();
  }

  void EnterUpgradeableReadLock() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return !writer_ && !upgrader_ && writersWaiting_ == 0; });
    upgrader_ = true;
    upgraderId_ = std::this_thread::get_id();
  }
  void ExitUpgradeableReadLock() {
    std::lock_guard lock(m_);
    upgrader_ = false;
    upgraderId_ = {};
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int readers_ = 0;
  int writersWaiting_ = 0;
  bool writer_ = false;
  bool upgrader_ = false;
  std::thread::id upgraderId_;
};

// Run an action under the lock in one mode; the lock is released also when the action throws,
// and the error goes on to the caller.
struct ReadWriteLockSlimExtend {
  template <class Action>
  static void PerformUsingReadLock(ReadWriteLock& lock, Action&& action) {
    lock.EnterReadLock();
    try {
      action();
    } catch (...) {
      lock.ExitReadLock();
      throw;
    }
    lock.ExitReadLock();
  }

  template <class Action>
  static void PerformUsingWriteLock(ReadWriteLock& lock, Action&& action) {
    lock.EnterWriteLock();
    try {
      action();
    } catch (...) {
      lock.ExitWriteLock();
      throw;
    }
    lock.ExitWriteLock();
  }

  template <class Action>
  static void PerformUsingUpgradeableReadLock(ReadWriteLock& lock, Action&& action) {
    lock.EnterUpgradeableReadLock();
    try {
      action();
    } catch (...) {
      lock.ExitUpgradeableReadLock();
      throw;
    }
    lock.ExitUpgradeableReadLock();
  }
};
