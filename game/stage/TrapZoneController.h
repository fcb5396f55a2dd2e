#pragma once
// The trap zone: one item can be laid here for the stage's final test, for good. It only takes
// the item over; the item's own end-of-drag step moves it in (ItemPrefabController).
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/ui/PointerEvents.h"

class TrapZoneController : public BaseSceneBehaviour,
                           public kz::IDropHandler,
                           public kz::IPointerEnterHandler,
                           public kz::IPointerExitHandler {
 public:
  void OnDrop(kz::PointerEventData& eventData) override;
  void OnPointerEnter(kz::PointerEventData& eventData) override;
  void OnPointerExit(kz::PointerEventData& eventData) override;
};
