#pragma once
// The background layer: survives scene changes.
#include "platform/core/Component.h"

class BGLayer : public kz::Component {
 public:
  void Start() override;
};
