#pragma once
// A drop zone: accepts the items of beforeItemIds and sets off the reaction of the accepted
// index i, either at once (no animator) or through the animator's int "Action" = i + 1. A
// reaction animation must end in one of the three event operations below, on this object:
// each of them releases the input blocker the drop switched on.
//
// Subclasses (stages 8, 12, 13) replace OnDrop and may run the base handling through it:
//
//   void DropStage08CinderellaController::OnDrop(kz::PointerEventData& e) {
//     ItemPrefabController* item = DroppedItem(e);
//     if (!item || ActionIndexOf(item->itemId) < 0) { Blocker(false); return; }
//     DropController::OnDrop(e);                                  // blocker on, item hidden, reaction
//     StartCoroutine(stage08PrefabController->afterCinderellaAnimation());   // owned by this zone
//   }
//
// - Who owns a routine: the component whose StartCoroutine started it. One started on the zone
//   dies when the zone's object is hidden or destroyed; start it on the stage controller when it
//   must outlive the zone (a zone that hides itself, `isOwnObjectHide` or a mikan-style hide).
// - When the blocker is released: the drop switches it on; the result (no animator), the reaction
//   animation's end event (EndAnimationEvent, EndAnimationForEndFlg, BadEnd) or the subclass's own
//   routine switches it off. A subclass path that neither plays a reaction nor starts a routine
//   that ends in "blocker off" must switch it off itself.
// - `isOwnObjectHide` must stay false on a zone whose animator is on its own object (or below it),
//   and `HideOwnObject` must not hold the animator: hiding the object stops the animator, so the
//   reaction would never reach its end event and input would stay blocked. Such a zone shows its
//   result at once instead (and logs it).
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace kz {
class Animator;
}
class ItemPrefabController;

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
  // The dragged object's item, or null when what was dropped is not an (alive) inventory item.
  static ItemPrefabController* DroppedItem(const kz::PointerEventData& eventData);

 protected:
  void Reaction(int index);
  void itemShow(int index);
  static void Blocker(bool on);
  // Whether the animator lives on `hidden` or below it (so hiding it stops the reaction).
  bool AnimatorUnder(const kz::GameObject* hidden) const;
};
