#pragma once
// Layers keep the event numbers of different concerns apart: a layer owns the composite keys
// layer * maxEventCount ... layer * maxEventCount + maxEventCount - 1.
#include <string>

struct TEventLayer {
  static constexpr int maxEventCount = 65536;

  enum LayerEnum : int {
    KERNEL_EVT = 0,
    UI_EVT = 1,
    AUDIO_EVT = 2,
    GAMEPLAY_EVT = 3,
    CORVANE_INTERNAL = 4,
  };
};

// The enumeration's name, or its number for a value without one.
std::string ToString(TEventLayer::LayerEnum layer);
