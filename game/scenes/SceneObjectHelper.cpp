#include "game/scenes/SceneObjectHelper.h"

#include "platform/core/Registry.h"

// Callbacks are copied before the call: one may replace itself.
void SceneObjectHelper::OnEnable() {
  if (auto cb = ActiveCallback) cb();
}
void SceneObjectHelper::OnDisable() {
  if (auto cb = DisableCallback) cb();
}
void SceneObjectHelper::OnDestroy() {
  if (auto cb = DestoryCallback) cb();
}

KZ_REGISTER(SceneObjectHelper, kz::Component, t) {}
