#pragma once
// The game's scene-object singletons (audio, saves, localization, master data, input blocker).
// A T placed in a scene registers itself when it is created; a second one destroys its own
// object. Reading Instance() with none registered takes an active T found in the loaded scenes
// or creates an object named after T carrying a fresh one; such a stand-in gives way to the
// boot scene's own T when that scene is loaded after a scene opened without it. The
// registration lives as long as the instance's object.
//
//   class DataManager : public MonoSingleton<DataManager> { ... };
//
// A subclass that overrides Awake, OnDestroy or OnApplicationQuit calls this base's version.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "game/defs/SceneConsts.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace mono_singleton_detail {
inline std::string TypeFullName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
}  // namespace mono_singleton_detail

// Handlers without a payload; raised once per registration.
class SingletonReadyEvent {
 public:
  using Handler = std::function<void()>;
  int Add(Handler handler) {
    handlers_[++next_] = std::move(handler);
    return next_;
  }
  void Remove(int id) { handlers_.erase(id); }
  bool HasHandlers() const { return !handlers_.empty(); }
  void Raise() const {
    auto copy = handlers_;  // a handler may add or remove handlers
    for (auto& [id, h] : copy)
      if (h) h();
  }

 private:
  std::map<int, Handler> handlers_;
  int next_ = 0;
};

template <class T>
class MonoSingleton : public kz::Component {
 public:
  static T* Instance() {
    if (!instance) {
      T* found = kz::FindObjectOfType<T>();
      if (!found) {
        const std::string name = mono_singleton_detail::TypeFullName(typeid(T));
        kz::GameObject* object = kz::GameObject::Create(name);
        T* made = object ? object->AddComponent<T>() : nullptr;
        if (!made) {
          kz::Debug::LogError("Problem during the creation of " + name + " (" +
                              (object ? object->Path() : std::string("no object")) + ")");
          return instance.get();
        }
        Initialize(made);
        madeOnDemand = instance.get() == made;
      } else {
        // Found but not registered: its creation step has not run yet (its scene is still
        // waking up). Taking it now gives callers the instance it will be; its own creation
        // step then finds itself registered and does nothing.
        Initialize(found);
      }
    }
    return instance.get();
  }

  static bool Exists() { return static_cast<bool>(instance); }
  static bool IsInstanceReady() { return static_cast<bool>(instance); }
  static inline SingletonReadyEvent InstanceReady;

  virtual void OnInitialize() {}
  virtual void OnFinalize() {}

  // The creation step: registers this component.
  void Awake() override { Initialize(static_cast<T*>(this)); }
  void OnDestroy() override { Destroyed(static_cast<T*>(this)); }
  void OnApplicationQuit() override { Destroyed(static_cast<T*>(this)); }

 protected:
  static void Initialize(T* local) {
    if (instance && instance.get() != local && madeOnDemand && InBootScene(local)) {
      // A scene opened without the boot scene asked before the boot scene's own instance was
      // there: the stand-in made on demand gives way, so the boot scene's one wins.
      T* standIn = instance.get();
      standIn->OnFinalize();
      instance.reset();
      madeOnDemand = false;
      kz::Object::Destroy(standIn->gameObject());
    }
    if (!instance) {
      instance = local;
      madeOnDemand = false;
      local->OnInitialize();
      if (InstanceReady.HasHandlers()) InstanceReady.Raise();
    } else if (instance.get() != local) {
      kz::Object::Destroy(local->gameObject());
    }
  }

  static bool InBootScene(T* local) {
    const kz::Scene* scene = local->gameObject()->scene();
    return scene && scene->name() == SceneConsts::Bootstrap;
  }

  static void Destroyed(T* local) {
    if (instance.get() == local) {
      local->OnFinalize();
      instance.reset();
      madeOnDemand = false;
    }
  }

  // Reads empty by itself once the instance's object is gone.
  static inline kz::Ptr<T> instance;
  // The registered instance is one Instance() created because none was there yet.
  static inline bool madeOnDemand = false;
};
