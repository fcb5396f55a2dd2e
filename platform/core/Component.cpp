/*
 * Runs a component's lifecycle callbacks, using one flag per stage so that repeated or nested
 * calls do not send a callback twice. Enabling leads through RunAwakeAndEnable to the engine's
 * start queue, which leaves Start for RunStart; disabling and destroying go back through
 * RunDisable, which pairs OnDisable with an earlier OnEnable.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace kz {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes and no callback runs.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (enabled) RunAwakeAndEnable();
  else RunDisable();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

const TypeInfo* Component::type() const { return Registry::Find(std::type_index(typeid(*this))); }

std::string Component::typeName() const {
  const TypeInfo* t = type();
  return t ? t->name : typeid(*this).name();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : "") +
                    "' is inactive!");
    return {};
  }
  return RoutineHandle{Engine::StartRoutine(this, std::move(routine))};
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) Engine::StopRoutine(this, handle.id);
}
void Component::StopAllCoroutines() { Engine::StopRoutinesOf(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return handle && Engine::IsRoutineRunning(handle.id); }

bool Component::Invoke(const std::string& operation) { return Registry::Call(this, operation); }

void Component::RunAwakeAndEnable() {
  if (destroyPending_) return;
  if (!awoken_) {
    // Set before the call, so an Awake that gets back here, for example through SetEnabled, does
    // not run twice.
    awoken_ = true;
    Awake();
  }
  // Awake may have disabled or destroyed this component or deactivated its object, so the state is
  // tested after it.
  if (enabled_ && !enableSent_ && owner_->activeInHierarchy() && !destroyPending_) {
    enableSent_ = true;
    OnEnable();
    if (!started_) Engine::QueueStart(this);
  }
}

void Component::RunStart() {
  if (started_ || !enableSent_ || destroyPending_ || !isActiveAndEnabled()) return;
  started_ = true;
  Start();
}

void Component::RunDisable() {
  if (!enableSent_) return;
  enableSent_ = false;
  OnDisable();
}

void Component::RunDestroy() {
  if (destroySent_) return;
  destroySent_ = true;
  RunDisable();
  Engine::StopRoutinesOf(this);
  // A component that never woke gets no OnDestroy.
  if (awoken_) OnDestroy();
}

}  // namespace kz
