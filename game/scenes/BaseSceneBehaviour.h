#pragma once
// Base of the game's scene components: creation -> Init, first start -> StartView, every
// frame -> UpateView, destruction -> NotifyDestroy. The base Init makes sure the boot scene is
// loaded; an override calls it only where the scene needs that check.
#include "platform/core/Component.h"

class BaseSceneBehaviour : public kz::Component {
 public:
  virtual void Init();
  virtual void NotifyDestroy() {}

  void Awake() override { Init(); }
  void Start() override { StartView(); }
  void Update() override { UpateView(); }
  void OnDestroy() override { NotifyDestroy(); }

 protected:
  virtual void StartView() {}
  virtual void UpateView() {}
};
