#pragma once
// The base of the stage-item drop zones (stages 11, 16, 18, 19 and 20): a zone that accepts the
// items of `dropItemIds`, removes the dropped item from the inventory and hands the id to its
// stage. A member names its stage's controller in a field of its own and says in `Dispatch`
// what each id starts; the base does the rest (the accepted list, the order of removal, the
// pointer log lines). It does not touch the input blocker: the routines it starts hold it.
//
//   class Stage16ItemDropController : public StageItemDropController {
//    public:
//     kz::Ptr<Stage16PrefabController> stage16PrefabController;
//    protected:
//     void Dispatch(int itemId) override {
//       if (!stage16PrefabController) return;
//       if (itemId == 58) StartCoroutine(stage16PrefabController->OnDropSun());   // on the zone
//       else if (itemId == 59) StartCoroutine(stage16PrefabController->OnDropCloud());
//     }
//   };
//   KZ_REGISTER(Stage16ItemDropController, StageItemDropController, t) {
//     t.Field("stage16PrefabController", &Stage16ItemDropController::stage16PrefabController);
//   }
//
// On a drop: a dragged object that is not an item, or an id not in `dropItemIds`, is ignored (the
// item goes back to the bar). Otherwise the item is removed (destroyed; the stage scene's
// HasItem / ItemCount see it gone at once) and `Dispatch(id)` runs — in that order by default, or
// dispatch first when the member is built with RemoveItem::AfterDispatch (stage 20):
//   Stage20ItemDropController() : StageItemDropController(RemoveItem::AfterDispatch) {}
// An accepted id that Dispatch does not list is only removed. Routines a member
// starts with its own StartCoroutine belong to the zone and die with it.
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

class StageSceneController;

class StageItemDropController : public BaseSceneBehaviour,
                                public kz::IDropHandler,
                                public kz::IPointerEnterHandler,
                                public kz::IPointerExitHandler {
 public:
  std::vector<int> dropItemIds;

  void OnDrop(kz::PointerEventData& eventData) final;
  void OnPointerEnter(kz::PointerEventData& eventData) override;  // logs "OnPointerEnter"
  void OnPointerExit(kz::PointerEventData& eventData) override;   // logs "OnPointerExit"

  bool Accepts(int itemId) const;

 protected:
  enum class RemoveItem { BeforeDispatch, AfterDispatch };
  explicit StageItemDropController(RemoveItem order = RemoveItem::BeforeDispatch) : order_(order) {}

  // What the accepted `itemId` starts; called once per accepted drop.
  virtual void Dispatch(int itemId) = 0;

 private:
  // Through the stage scene, so its inventory queries see the item gone at once.
  void Remove(kz::GameObject* item);
  RemoveItem order_;
  kz::Ptr<StageSceneController> stageSceneController;
};
