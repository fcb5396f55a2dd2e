#pragma once
// The framework-wide pause switch: pausing sends PAUSE_GAME (the sound sources freeze) and then
// stops game time; resuming restores game time and then sends LIVE_GAME.
#include <functional>

class CorvaneSystem {
 public:
  static bool IsGamePause() { return isGamePause; }

  // Starts the analytics manager through the step the services layer installed.
  static void InitAllSystem();
  // The services layer installs the analytics start-up here (the framework does not see it).
  static void SetAnalyticsInit(std::function<void()> init);

  static void SetGamePauseActive(bool pause);

 private:
  static inline bool isGamePause = false;
  static inline float timeScale = 1.0f;
  static inline std::function<void()> analyticsInit;
};
