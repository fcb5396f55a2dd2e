#pragma once
// A parameterless interstitial request for buttons and animation events configured in a scene.
#include "platform/core/Component.h"

class AdStirInterstitialManager : public kz::Component {
 public:
  void Show();
  void Load() {}
  void OnLoad(int spot);
  void OnFailToLoad(int spot);
  void OnCancel(int spot);
  void OnClose(int spot);
};
