#pragma once
// Turns the platform's pause and focus notifications into the bus events APP_ISBACKGROUND and
// APP_ISFOCUS, and runs the actions other components bound by name to those moments, in the
// order the names were first bound.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/SingletonMono.h"
#include "framework/events/GameEventMgr.h"

class CVAppState : public SingletonMono<CVAppState> {
 public:
  using Action = std::function<void()>;

  bool isPause = false;
  bool isFocus = false;

  // Does nothing; calling it through Instance() makes sure the watcher exists.
  void Initialize() {}

  // Stores the action under the name, replacing one stored under that name (which keeps its
  // place in the order).
  void BindEvent_OnGameInBackgroud(Action action, const std::string& eventName);
  void BindEvent_OnGameIsFocused(Action action, const std::string& eventName);
  // Removes the name from both maps, where present.
  void UnBindEvent(const std::string& eventName);

  // Bus listeners.
  void OnGameInBackgroud(int key, const EventParams& paramList);
  void OnGameIsFocused(int key, const EventParams& paramList);

  void RegisterInternalEvents();
  void UnRegisterInternalEvents();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // The bound names in running order (for tests and debugging views).
  std::vector<std::string> BackgroundNames() const;
  std::vector<std::string> FocusedNames() const;

 private:
  using ActionMap = std::vector<std::pair<std::string, Action>>;
  static void Bind(ActionMap& map, Action action, const std::string& name);
  static void RunAll(const ActionMap& map);

  ActionMap OnGameInBackgroudEvents;
  ActionMap OnGameIsFocusedEvents;
};
