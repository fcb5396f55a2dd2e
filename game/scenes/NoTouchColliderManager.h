#pragma once
// The input blocker: a full-screen transparent image in the boot scene's top canvas. While its
// image is enabled it catches every tap and drag. Not a counter: the last Show wins.
#include "game/scenes/MonoSingleton.h"

class NoTouchColliderManager : public MonoSingleton<NoTouchColliderManager> {
 public:
  void Show(bool isActive);
  bool IsShown() const;

  void OnInitialize() override;
  void OnFinalize() override;
};
