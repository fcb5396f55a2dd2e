#pragma once
// The framework's global events on the bus.
#include <string>

enum class TGlobalEvents : int {
  PAUSE_GAME = 1000,        // the framework paused the game
  LIVE_GAME = 1001,         // the framework resumed the game
  APP_ISBACKGROUND = 1002,  // the application went to the background
  APP_ISFOCUS = 1003,       // the application came back to the foreground
  UI_LOCALIZE = 1004,       // reserved for a change of interface language
};

// The enumeration's name, or its number for a value without one (the bus's warnings use it).
std::string ToString(TGlobalEvents value);
