#pragma once
// The framework's plain singletons. A singleton class keeps its parameterless constructor
// private (or protected) and befriends SingletonCreator, so that nobody else can make a second
// instance:
//
//   class GameEventMgr : public Singleton<GameEventMgr> {
//     friend struct SingletonCreator;
//     GameEventMgr() = default;
//   };
//
// Inside a namespace, befriend it as ::SingletonCreator: an unqualified friend declaration
// would name a new class of that namespace, and the creation would be refused.
//
// The scene-object singletons (SingletonMono) live in framework/core/SingletonMono.h.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  // Called once, right after the framework created the instance.
  virtual void OnSingletonInit() = 0;
};

namespace singleton_detail {
inline std::string TypeFullName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
}  // namespace singleton_detail

struct SingletonCreator {
  // Makes T through its non-public parameterless constructor and runs OnSingletonInit.
  // A T that anyone may construct (public constructor) or that this creator cannot reach
  // (no parameterless constructor, or no friendship) is refused at run time with
  // "Non-public ctor() not found! in <type>", the failure callers and tests look for.
  template <class T>
  static std::unique_ptr<T> CreateSingleton() {
    static_assert(std::is_base_of_v<ISingleton, T>, "a framework singleton implements ISingleton");
    constexpr bool reachable = requires { new T(); };
    constexpr bool isPublic = std::is_default_constructible_v<T>;
    if constexpr (reachable && !isPublic) {
      std::unique_ptr<T> made(new T());
      made->OnSingletonInit();
      return made;
    } else {
      throw std::runtime_error("Non-public ctor() not found! in " +
                               singleton_detail::TypeFullName(typeid(T)));
    }
  }

  // The scene-object form (defined in framework/core/SingletonMono.h): an active T found in
  // the loaded scenes, else a new "[Singleton]<T>" object that survives scene unloads.
  template <class T>
  static T* CreateSingletonMono();
};

template <class T>
class Singleton : public ISingleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // Safe to call from any thread; the first call creates the instance. Throws what
  // SingletonCreator::CreateSingleton throws when T cannot be made.
  static T& Instance() {
    std::lock_guard lock(mLock);
    if (!mInstance) mInstance = SingletonCreator::CreateSingleton<T>();
    return *mInstance;
  }

  // Forgets the instance; the next Instance() makes a fresh one. References taken from the
  // old instance must not be used afterwards.
  void Dispose() {
    std::unique_ptr<T> old;
    {
      std::lock_guard lock(mLock);
      old = std::move(mInstance);
    }
  }

  void OnSingletonInit() override {}

 protected:
  Singleton() = default;
  ~Singleton() override = default;

  static inline std::unique_ptr<T> mInstance;

 private:
  static inline std::mutex mLock;
};
