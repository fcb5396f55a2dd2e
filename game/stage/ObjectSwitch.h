#pragma once
// Shows, hides or toggles a scene object for a button or an animation event, without a stage
// operation of its own for it.
//
// - A button names the object in its call: {"target": {"ref": "Kitchen/Switch"}, "type":
//   "ObjectSwitch", "op": "ShowObject", "arg": {"ref": "Kitchen/OpenImage"}}; ShowObject,
//   HideObject and ToggleObject take the object.
// - An animation event cannot name an object, so it names an entry of `targets` by index:
//   {"time": 1.2, "op": "ShowTarget", "arg": 0}; ShowTarget, HideTarget and ToggleTarget, with
//   `targets` configured on the animator's object beside the ObjectSwitch. ShowTargets and
//   HideTargets switch the whole list (in list order).
// A missing object or an index outside the list is logged and skipped.
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

class ObjectSwitch : public BaseSceneBehaviour {
 public:
  std::vector<kz::Ptr<kz::GameObject>> targets;

  void ShowObject(kz::GameObject* target);
  void HideObject(kz::GameObject* target);
  void ToggleObject(kz::GameObject* target);

  void ShowTarget(int index);
  void HideTarget(int index);
  void ToggleTarget(int index);
  void ShowTargets();
  void HideTargets();

 private:
  kz::GameObject* Target(int index) const;
};
