#pragma once
// The rating-prompt hook. It shows no dialog: on the device it notes the prompt in the log
// (the store's own review flow is reached through ReviewManager's button).
#include <string>

#include "framework/core/SingletonMono.h"

class CorvaneAppRate : public SingletonMono<CorvaneAppRate> {
 public:
  static constexpr int DaysUntilPrompt = 0;
  static constexpr int UsesUntilPrompt = 4;
  static constexpr int SignificantEventsUntilPrompt = 1;
  static constexpr int TimeBeforeReminding = 1;
  static constexpr bool DebugMode = false;
  // The store's numeric app id, a build setting.
  static std::string AppId();

  static void Init();
  static void ShowRateApp();
  static void AppGoesToBackground(bool isInBackground);

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  static inline bool isPCEditor = false;
  bool isPause = false;
  bool isFocus = false;
};
