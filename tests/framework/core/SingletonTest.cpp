/*
 * Checks a singleton base that builds its type through a non-public constructor, makes one
 * instance even under threads, and starts afresh after Dispose. Counted records constructions and
 * init calls; the three other classes each break the constructor rule in a different way.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class Counted : public Singleton<Counted> {
 public:
  static inline std::atomic<int> made{0};
  int inits = 0;
  void OnSingletonInit() override { ++inits; }

 private:
  // Lets the creator reach the private constructor; without this line the type would be refused
  // like NoFriend.
  friend struct ::SingletonCreator;
  Counted() { ++made; }
};

class PublicCtor : public Singleton<PublicCtor> {
 public:
  PublicCtor() = default;
};

// The constructor is private by class default, and no friend is named, so the creator cannot call
// it.
class NoFriend : public Singleton<NoFriend> {
  NoFriend() = default;
};

// The creator is a friend here, but there is no constructor without parameters.
class OnlyWithArgs : public Singleton<OnlyWithArgs> {
  friend struct ::SingletonCreator;
  explicit OnlyWithArgs(int) {}
};

TEST(SingletonTest, CreatesOnceThroughThePrivateConstructorAndInitsOnce) {
  // The counter is static and shared by the tests, so each test that reads it sets it to zero
  // first.
  Counted::made = 0;
  Counted& a = Counted::Instance();
  Counted& b = Counted::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Counted::made, 1);
  EXPECT_EQ(a.inits, 1);
  // Ends the instance so that the next test meets a first access again.
  a.Dispose();
}

TEST(SingletonTest, DisposeLetsTheNextInstanceBeFresh) {
  Counted::made = 0;
  Counted::Instance().Dispose();
  Counted& fresh = Counted::Instance();
  EXPECT_EQ(Counted::made, 2);
  EXPECT_EQ(fresh.inits, 1);
  fresh.Dispose();
}

TEST(SingletonTest, ConcurrentFirstAccessMakesOneInstance) {
  Counted::made = 0;
  std::vector<std::thread> threads;
  std::vector<Counted*> seen(8);
  // Each thread writes its own element of a vector sized beforehand, so no lock is needed; `i` is
  // captured by value because the loop goes on changing it.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counted::made, 1);
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
  Counted::Instance().Dispose();
}

template <class T>
std::string CreationError() {
  try {
    T::Instance();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(SingletonTest, TypesWithoutAReachableNonPublicParameterlessCtorAreRefusedByName) {
  // The message carries the qualified type name, so the anonymous namespace is part of the
  // expected text.
  EXPECT_EQ(CreationError<PublicCtor>(), "Non-public ctor() not found! in (anonymous namespace)::PublicCtor");
  EXPECT_EQ(CreationError<NoFriend>(), "Non-public ctor() not found! in (anonymous namespace)::NoFriend");
  EXPECT_EQ(CreationError<OnlyWithArgs>(), "Non-public ctor() not found! in (anonymous namespace)::OnlyWithArgs");
}

}  // namespace
