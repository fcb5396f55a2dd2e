/*
 * Turns pause and focus callbacks into bus events and answers those events by running named
 * actions. OnApplicationPause just records its flag, while OnApplicationFocus combines both flags
 * and sends on the KERNEL_EVT layer. The bus then calls this same object's listeners, subscribed
 * in Awake, and they run the bound actions before Send returns. The bus holds a plain pointer to
 * this object, so OnDestroy has to unsubscribe.
 */
#include "framework/lifecycle/CVAppState.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

KZ_REGISTER(CVAppState, kz::Component, t) {}

void CVAppState::Bind(ActionMap& map, Action action, const std::string& name) {
  for (auto& [n, a] : map)
    if (n == name) {
      a = std::move(action);
      return;
    }
  map.emplace_back(name, std::move(action));
}

void CVAppState::RunAll(const ActionMap& map) {
  // A copy: an action may bind or unbind while the others wait their turn.
  const ActionMap snapshot = map;
  // An action unbound by an earlier one still runs in this pass, and one bound meanwhile waits for
  // the next event. Empty actions are skipped because calling an empty std::function throws.
  for (const auto& [name, action] : snapshot)
    if (action) action();
}

void CVAppState::BindEvent_OnGameInBackgroud(Action action, const std::string& eventName) {
  Bind(OnGameInBackgroudEvents, std::move(action), eventName);
}

void CVAppState::BindEvent_OnGameIsFocused(Action action, const std::string& eventName) {
  Bind(OnGameIsFocusedEvents, std::move(action), eventName);
}

void CVAppState::UnBindEvent(const std::string& eventName) {
  for (ActionMap* map : {&OnGameInBackgroudEvents, &OnGameIsFocusedEvents})
    map->erase(std::remove_if(map->begin(), map->end(), [&](const auto& e) { return e.first == eventName; }),
               map->end());
}

void CVAppState::OnGameInBackgroud(int, const EventParams&) {
  kz::Debug::Log("[CVAppState]应用切入到了后台");
  RunAll(OnGameInBackgroudEvents);
}

void CVAppState::OnGameIsFocused(int, const EventParams&) {
  kz::Debug::Log("[CVAppState]应用回到了前台");
  RunAll(OnGameIsFocusedEvents);
}

void CVAppState::RegisterInternalEvents() {
  auto& bus = GameEventMgr::Instance();
  bus.Subscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &CVAppState::OnGameInBackgroud), TEventLayer::KERNEL_EVT);
  bus.Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &CVAppState::OnGameIsFocused), TEventLayer::KERNEL_EVT);
}

void CVAppState::UnRegisterInternalEvents() {
  auto& bus = GameEventMgr::Instance();
  bus.Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, OnEvent(this, &CVAppState::OnGameInBackgroud),
                  TEventLayer::KERNEL_EVT);
  bus.Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent(this, &CVAppState::OnGameIsFocused), TEventLayer::KERNEL_EVT);
  OnGameInBackgroudEvents.clear();
  OnGameIsFocusedEvents.clear();
}

void CVAppState::Awake() { RegisterInternalEvents(); }

void CVAppState::OnDestroy() {
  // The base call empties mInstance first; the unsubscribing then works on this object, since
  // CVAppState::Instance() could now create a new watcher.
  SingletonMono<CVAppState>::OnDestroy();
  UnRegisterInternalEvents();
}

void CVAppState::OnApplicationPause(bool paused) {
  isPause = paused;
  kz::Debug::Log(std::string("[OnApplicationPause]isPause ") + Flag(isPause) + " isFocus " + Flag(isFocus));
}

void CVAppState::OnApplicationFocus(bool focused) {
  isFocus = focused;
  kz::Debug::Log(std::string("[OnApplicationFocus]isPause ") + Flag(isPause) + " isFocus " + Flag(isFocus));
  // Both sends need isPause, so callback order counts: pause true followed by focus false sends
  // APP_ISBACKGROUND, and focus true while isPause is still true sends APP_ISFOCUS. With isPause
  // false, a focus change is just logged.
  if (isFocus && isPause) GameEventMgr::Instance().Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT, {});
  if (isPause && !isFocus) GameEventMgr::Instance().Send(TGlobalEvents::APP_ISBACKGROUND, TEventLayer::KERNEL_EVT, {});
}

std::vector<std::string> CVAppState::BackgroundNames() const {
  std::vector<std::string> out;
  for (const auto& [n, a] : OnGameInBackgroudEvents) out.push_back(n);
  return out;
}

std::vector<std::string> CVAppState::FocusedNames() const {
  std::vector<std::string> out;
  for (const auto& [n, a] : OnGameIsFocusedEvents) out.push_back(n);
  return out;
}
