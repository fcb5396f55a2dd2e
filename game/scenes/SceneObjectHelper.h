#pragma once
// Forwards enable, disable and destruction of its object to callbacks (each may be empty).
#include <functional>

#include "platform/core/Component.h"

class SceneObjectHelper : public kz::Component {
 public:
  std::function<void()> ActiveCallback;
  std::function<void()> DisableCallback;
  std::function<void()> DestoryCallback;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
