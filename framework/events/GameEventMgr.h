#pragma once
// The framework's publish/subscribe hub. Listeners subscribe to an event value within a layer;
// a send calls every listener of that (layer, value) pair in subscription order with the
// composite key layer * 65536 + value. Main loop only; just the creation of the instance is
// guarded.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "framework/core/Singleton.h"
#include "framework/events/GameEventInterfaces.h"
#include "framework/events/OnEvent.h"
#include "framework/events/TEventLayer.h"
#include "framework/events/TGlobalEvents.h"

namespace game_event_detail {
// An enumeration converts to its underlying value.
template <class T>
int ToInt(const T& key) {
  return static_cast<int>(key);
}

template <class T>
std::string KeyText(const T& key) {
  if constexpr (requires { { ToString(key) } -> std::convertible_to<std::string>; }) return ToString(key);
  else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(key));
  else return std::to_string(key);
}
}  // namespace game_event_detail

class GameEventMgr : public Singleton<GameEventMgr> {
 public:
  // The listeners of one composite key, in a doubly linked list so that listeners may come and
  // go while the list is being dispatched.
  class ListenerWrap {
   public:
    ListenerWrap();
    ListenerWrap(const ListenerWrap&) = delete;
    ListenerWrap& operator=(const ListenerWrap&) = delete;
    ~ListenerWrap();

    // False when an equal listener is already present.
    bool Add(const OnEvent& listener);
    // Removes the first equal listener, if any.
    void Remove(const OnEvent& listener);
    // Calls the listeners in order. False only when nothing was ever added.
    bool Fire(int key, const EventParams& param);

    int Count() const;

   private:
    struct Node;
    struct EventList;
    std::unique_ptr<EventList> mEventList;
  };

  template <class T>
  bool Subscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    int value = game_event_detail::ToInt(key);
    if (!InRange(value)) {
      WarnOutOfRange(game_event_detail::KeyText(key));
      return false;
    }
    ListenerWrap& wrap = WrapFor(CompositeKey(layer, value));
    if (!wrap.Add(fun)) {
      WarnAlreadyRegistered(game_event_detail::KeyText(key));
      return false;
    }
    return true;
  }

  template <class T>
  void Unsubscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
    // A value out of range has no list (and its composite key would overflow an int).
    const int value = game_event_detail::ToInt(key);
    if (!InRange(value)) return;
    auto it = mAllListenerMap.find(CompositeKey(layer, value));
    if (it != mAllListenerMap.end()) it->second->Remove(fun);
  }

  template <class T>
  bool Send(T key, TEventLayer::LayerEnum layer, const EventParams& param = {}) {
    int value = game_event_detail::ToInt(key);
    if (!InRange(value)) {
      WarnOutOfRange(game_event_detail::KeyText(key));
      return false;
    }
    int composite = CompositeKey(layer, value);
    auto it = mAllListenerMap.find(composite);
    if (it == mAllListenerMap.end()) return false;
    // Held for the dispatch: a listener may clean the layer up while it is being called.
    std::shared_ptr<ListenerWrap> wrap = it->second;
    return wrap->Fire(composite, param);
  }

  // Removes every listener list of one layer.
  void CleanUp(TEventLayer::LayerEnum layer);
  // Removes every listener list.
  void CleanUpAll();
  void InitModule() {}

  // Whether a listener list exists for the key (an emptied one stays).
  template <class T>
  bool HasListenerWrap(T key, TEventLayer::LayerEnum layer) const {
    const int value = game_event_detail::ToInt(key);
    return InRange(value) && mAllListenerMap.count(CompositeKey(layer, value)) != 0;
  }

 private:
  friend struct SingletonCreator;
  GameEventMgr();

  static int CompositeKey(TEventLayer::LayerEnum layer, int value) {
    return static_cast<int>(layer) * TEventLayer::maxEventCount + value;
  }
  // Negative values are refused too: they would land in the band of the layer below.
  static bool InRange(int value) { return value >= 0 && value < TEventLayer::maxEventCount; }
  static void WarnOutOfRange(const std::string& keyText);
  static void WarnAlreadyRegistered(const std::string& keyText);
  ListenerWrap& WrapFor(int compositeKey);

  static constexpr std::size_t kInitialRoom = 50;
  std::unordered_map<int, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};
