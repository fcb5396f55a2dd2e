#pragma once
// The stage menu's "Controls" button: a panel listing the keys and the mouse's ways, in the
// player's language (texts CONTROLS_TITLE and CONTROLS_TEXT).
#include "platform/core/Component.h"

class ControlsPanel : public kz::Component {
 public:
  void OnClickShowControls();
};
