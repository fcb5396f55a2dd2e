#pragma once
// A drop zone: accepts the items of beforeItemIds and sets off the reaction of the accepted
// index i, either at once (no animator) or through the animator's int "Action" = i + 1. A
// reaction animation must end in one of the three event operations below, on this object:
// each of them releases the input blocker the drop switched on.
//
// Subclasses replace OnDrop and may run the base handling through it.
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace kz {
class Animator;
}

class DropController : public BaseSceneBehaviour,
                       public kz::IDropHandler,
                       public kz::IPointerEnterHandler,
                       public kz::IPointerExitHandler {
 public:
  std::vector<int> beforeItemIds;  // the position of an id is its action index
  kz::Ptr<kz::Animator> animator;
  std::vector<kz::Ptr<kz::GameObject>> afterItem;  // per action index, shown when the reaction ends
  bool isOwnObjectHide = false;
  kz::Ptr<kz::GameObject> HideOwnObject;
  bool dropEndSuccessed = false;
  kz::Ptr<kz::GameObject> stageForBadEnd;  // set: a bad-end zone
  bool isLevedUseItem = false;             // keep the used item (hidden) instead of destroying it

  kz::Ptr<kz::GameObject> tmpPointerDragData;  // the accepted item
  bool IsSuccessFlg = false;

  void OnDrop(kz::PointerEventData& pointerEventData) override;
  void OnPointerEnter(kz::PointerEventData& eventData) override;
  void OnPointerExit(kz::PointerEventData& eventData) override;

  // Animation events of the reaction animations.
  void EndAnimationEvent(int index);
  void EndAnimationForEndFlg();
  void BadEnd();

  // The action index of an id, or -1.
  int ActionIndexOf(int itemId) const;

 protected:
  void Reaction(int index);
  void itemShow(int index);
  static void Blocker(bool on);
};
