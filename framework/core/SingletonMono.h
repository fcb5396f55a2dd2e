#pragma once
// The framework's scene-object singletons: a component reached through T::Instance(), found in
// the loaded scenes or created on first use on an object of its own that survives scene
// changes. A T placed in a scene lives (and stays the instance) as long as that scene.
//
//   class CVAppState : public SingletonMono<CVAppState> { ... };
//
// A subclass that overrides OnDestroy calls SingletonMono<T>::OnDestroy() first.
#include <string>

#include "framework/core/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace singleton_detail {
// "ns::Outer::Name" -> "Name".
inline std::string TypeShortName(const std::type_info& type) {
  std::string full = TypeFullName(type);
  const auto templ = full.find('<');
  const auto colon = full.rfind("::", templ);
  return colon == std::string::npos ? full : full.substr(colon + 2);
}
}  // namespace singleton_detail

template <class T>
T* SingletonCreator::CreateSingletonMono() {
  if (T* found = kz::FindObjectOfType<T>()) return found;
  kz::GameObject* object = kz::GameObject::Create("[Singleton]" + singleton_detail::TypeShortName(typeid(T)));
  kz::DontDestroyOnLoad(object);
  T* made = object->AddComponent<T>();
  made->OnSingletonInit();
  return made;
}

template <class T>
class SingletonMono : public kz::Component, public ISingleton {
 public:
  static T* Instance() {
    if (!mInstance) mInstance = SingletonCreator::CreateSingletonMono<T>();
    return mInstance.get();
  }
  // The instance if there is one, without creating it.
  static T* ExistingInstance() { return mInstance.get(); }

  void OnSingletonInit() override {}

  void OnDestroy() override {
    if (mInstance.get() == this) mInstance.reset();
  }

 protected:
  // Reads empty by itself once the instance's object is destroyed.
  static inline kz::Ptr<T> mInstance;
};
