/*
 * Switches scene objects on and off for callers that either pass the object itself or give an
 * index into targets. The calls with an object go through Set and those with an index through
 * Target, so a missing object ends in a warning instead of a null access. The calls for the whole
 * list skip empty entries silently.
 */
#include "game/stage/ObjectSwitch.h"

#include <string>

#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
// The op name serves only the warning, which tells which operation was called without an object
// and on which path.
void Set(const ObjectSwitch& self, kz::GameObject* target, bool shown, const char* op) {
  if (!target) {
    kz::Debug::LogWarning(std::string("ObjectSwitch.") + op + ": no object (" + self.gameObject()->Path() + ")");
    return;
  }
  target->SetActive(shown);
}
}  // namespace

void ObjectSwitch::ShowObject(kz::GameObject* target) { Set(*this, target, true, "ShowObject"); }
void ObjectSwitch::HideObject(kz::GameObject* target) { Set(*this, target, false, "HideObject"); }
void ObjectSwitch::ToggleObject(kz::GameObject* target) {
  // A null target is tested before activeSelf is read; it yields false here, and Set then logs it.
  Set(*this, target, target && !target->activeSelf(), "ToggleObject");
}

// Returns null after logging, both for an index outside the list and for an entry that is empty.
// With two targets, the valid indices are 0 and 1.
kz::GameObject* ObjectSwitch::Target(int index) const {
  if (index >= 0 && index < static_cast<int>(targets.size()) && targets[index]) return targets[index].get();
  kz::Debug::LogWarning("ObjectSwitch: no target " + std::to_string(index) + " on " + gameObject()->Path() + " (" +
                        std::to_string(targets.size()) + " configured)");
  return nullptr;
}

void ObjectSwitch::ShowTarget(int index) {
  if (kz::GameObject* g = Target(index)) g->SetActive(true);
}
void ObjectSwitch::HideTarget(int index) {
  if (kz::GameObject* g = Target(index)) g->SetActive(false);
}
void ObjectSwitch::ToggleTarget(int index) {
  // The new state is the opposite of the object's own activeSelf flag, so two calls in a row
  // restore it.
  if (kz::GameObject* g = Target(index)) g->SetActive(!g->activeSelf());
}
void ObjectSwitch::ShowTargets() {
  for (auto& t : targets)
    if (t) t->SetActive(true);
}
void ObjectSwitch::HideTargets() {
  for (auto& t : targets)
    if (t) t->SetActive(false);
}

KZ_REGISTER(ObjectSwitch, BaseSceneBehaviour, t) {
  t.Field("targets", &ObjectSwitch::targets);
  t.Op("ShowObject", &ObjectSwitch::ShowObject);
  t.Op("HideObject", &ObjectSwitch::HideObject);
  t.Op("ToggleObject", &ObjectSwitch::ToggleObject);
  t.Op("ShowTarget", &ObjectSwitch::ShowTarget);
  t.Op("HideTarget", &ObjectSwitch::HideTarget);
  t.Op("ToggleTarget", &ObjectSwitch::ToggleTarget);
  t.Op("ShowTargets", &ObjectSwitch::ShowTargets);
  t.Op("HideTargets", &ObjectSwitch::HideTargets);
}
