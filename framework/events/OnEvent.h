#pragma once
// A bus listener: a callback (int key, params). Two listeners are equal when they name the same
// target object and the same operation, so a listener made afresh for the same member function
// unsubscribes the one subscribed earlier.
//
//   OnEvent(this, &CVAppState::OnGameInBackgroud)   // a member function of a target
//   OnEvent(&FreeFunction)                          // a free or static function (no target)
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

using EventParams = std::vector<std::any>;

class OnEvent {
 public:
  using Function = void (*)(int key, const EventParams& param);

  OnEvent() = default;

  explicit OnEvent(Function function)
      : invoke_(function), type_(typeid(Function)) {
    static_assert(sizeof(Function) <= sizeof(Identity));
    std::memcpy(method_.data(), &function, sizeof(function));
  }

  template <class T>
  OnEvent(T* target, void (T::*method)(int key, const EventParams& param))
      : invoke_([target, method](int key, const EventParams& param) { (target->*method)(key, param); }),
        target_(target),
        type_(typeid(T)) {
    static_assert(sizeof(method) <= sizeof(Identity), "member pointer larger than expected");
    std::memcpy(method_.data(), &method, sizeof(method));
  }

  void operator()(int key, const EventParams& param) const { invoke_(key, param); }
  explicit operator bool() const { return static_cast<bool>(invoke_); }

  const void* target() const { return target_; }

  bool operator==(const OnEvent& other) const {
    return target_ == other.target_ && type_ == other.type_ && method_ == other.method_;
  }

 private:
  using Identity = std::array<unsigned char, 2 * sizeof(void*)>;

  std::function<void(int, const EventParams&)> invoke_;
  const void* target_ = nullptr;
  std::type_index type_ = typeid(void);
  Identity method_{};
};
