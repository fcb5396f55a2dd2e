#pragma once
// Base of scene objects and components, and Ptr<T>: a handle that reads empty once its
// object has been destroyed (destruction happens at the end of the frame of the Destroy call).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace kz {

class GameObject;
class Component;

struct LifeToken {};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& life() const { return life_; }

  // Deferred: the object (and for a scene object, its children and components) goes at the
  // end of the current frame. Calling it twice is harmless.
  static void Destroy(Object* object);
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* p) : p_(p) {
    if (p) life_ = p->life();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}

  T* get() const { return life_.expired() ? nullptr : p_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ptr& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    p_ = nullptr;
    life_.reset();
  }

 private:
  T* p_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace kz
