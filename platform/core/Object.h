#pragma once
// Base of scene objects and components, and Ptr<T>: a handle that reads empty once its
// object has been destroyed (destruction happens at the end of the frame of the Destroy call).
// Bind(owner, op) makes a callback that dies with its owner.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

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

// A callback tied to the life of its owner, for whoever holds callbacks longer than the owner
// may live (a button, a plug-in, the HTTP client, the event bus). While the owner lives it calls
// `op` on it (a member function, or a callable taking the owner first); once the owner is
// destroyed it does nothing and returns a default value.
//   ad->OnClosed += kz::Bind(this, &Panel::OnAdClosed);
//   Fetch(url, kz::Bind(this, [n](Panel& self, const Reply& r) { self.OnReply(n, r); }));
template <class T, class F>
class Bound {
 public:
  Bound(T* owner, F op) : owner_(owner), op_(std::move(op)) {}

  template <class... A>
    requires std::is_invocable_v<const F&, T&, A&&...>
  auto operator()(A&&... args) const {
    using R = std::invoke_result_t<const F&, T&, A&&...>;
    if (T* o = owner_.get()) return std::invoke(op_, *o, std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  // Whether the owner still lives (a holder may drop callbacks that can no longer run).
  bool alive() const { return static_cast<bool>(owner_); }

 private:
  Ptr<T> owner_;
  F op_;
};

template <class T, class F>
Bound<T, std::decay_t<F>> Bind(T* owner, F&& op) {
  return Bound<T, std::decay_t<F>>(owner, std::forward<F>(op));
}

}  // namespace kz
