#include "game/scenes/BaseSceneBehaviour.h"

#include "game/defs/SceneConsts.h"
#include "game/scenes/LoadSceneHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"

namespace {
// Every component of a scene opened without the boot scene runs this check in the same frame,
// before the asynchronous load has completed; one request per frame keeps the boot scene single.
long gBootRequestedFrame = -1;
[[maybe_unused]] const bool kResetHook = (kz::Engine::AddResetHook([] { gBootRequestedFrame = -1; }), true);
}  // namespace

void BaseSceneBehaviour::Init() {
  if (LoadSceneHelper::IsLoadedScene(SceneConsts::Bootstrap)) return;
  if (gBootRequestedFrame == kz::Time::frameCount()) return;
  gBootRequestedFrame = kz::Time::frameCount();
  LoadSceneHelper::Load(SceneConsts::Bootstrap);
}

KZ_REGISTER(BaseSceneBehaviour, kz::Component, t) {}
