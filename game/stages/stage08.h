#pragma once
// Stage 8: Cinderella and a prince. The glass slipper given to Cinderella brings the prince to
// her; once she smiles, the small room can be tapped and Boku hides in it. The door with Boku
// hidden: Kuzaro looks around and leaves, Boku slips out and away (clear); otherwise Kuzaro
// catches him. The window swaps which of Cinderella and the window is drawn in front. The slipper
// given to the prince instead sends him off with it through the front door (the prince's own
// animation events, PrinceController).
#include "game/stage/DropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
class Image;
}  // namespace kz

class Stage08PrefabController : public StagePrefabController {
 public:
  kz::Ptr<kz::Animator> cinderellaAnimator;          // "Smile"
  kz::Ptr<kz::Animator> princeToCinderellaAnimator;  // "Move"
  kz::Ptr<kz::Animator> cinderellaHeartAnimator;     // "Scale"
  kz::Ptr<kz::Animator> cinderellaHeart2Animator;    // "Scale"
  kz::Ptr<kz::Animator> bokuHideRoomAnimator;        // "HideRoom", "GoAway"
  kz::Ptr<kz::Animator> bokuGoAwayAnimator;          // "GoAway"
  kz::Ptr<kz::Image> smallRoomImage;                 // takes taps once Cinderella smiles
  kz::Ptr<kz::GameObject> cinderella;                // swaps its sibling index with window's
  kz::Ptr<kz::GameObject> princeAnimation;
  kz::Ptr<kz::GameObject> prince;
  kz::Ptr<kz::GameObject> heart1;
  kz::Ptr<kz::GameObject> heart2;
  kz::Ptr<kz::GameObject> window;
  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::GameObject> bokuGoAway;

  bool stageClearFlag = false;  // Boku has hidden in the small room

  // Stage 8's own door; the prince's animation calls it too.
  void OnclickDoorButton();
  void OnClickSmallRoom();
  void OnClickWindow();

  // The prince's walk to Cinderella and her smile; started by Cinderella's drop zone, which owns it.
  kz::Routine afterCinderellaAnimation();

 private:
  kz::Routine showHideRoomBoku();
  kz::Routine replaceHierarchy();
  kz::Routine StageFinish(bool isSuccess);
};

// Receives the prince's own animation events.
class PrinceController : public kz::Component {
 public:
  kz::Ptr<Stage08PrefabController> prefabController;

  void ToBadEndGlassShoes();
  void ToBadEndDoorOpen();
  void DoorOpen();
};

// Cinderella: the zone's own handling, then the prince's walk on this zone.
class DropStage08CinderellaController : public DropController {
 public:
  kz::Ptr<Stage08PrefabController> stage08PrefabController;

  void OnDrop(kz::PointerEventData& pointerEventData) override;
};
