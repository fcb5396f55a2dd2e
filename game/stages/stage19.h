#pragma once
// Stage 19: a gilt picture frame hangs by the front door. Unscrewed (the screwdriver, 19) it
// falls; Boku can powder his face white (the oshiroi, 69) or try a spell (the magic book, 70) at
// the dresser mirror, and the frame (71) hung back on the wall becomes his hiding place. When
// Kuzaro comes, a powdered Boku passes for an old painting and Kuzaro leaves (clear); a Boku the
// spell has turned into a ham, or a plain Boku in the frame, is found and carried off; with no
// Boku in the frame Kuzaro catches him at the door. The cracked wall by the door kicks in.
#include "game/stage/StageItemDropController.h"
#include "game/stage/StagePrefabController.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class Stage19PrefabController : public StagePrefabController {
 public:
  static constexpr int kDriverItemId = 19;
  static constexpr int kOshiroiItemId = 69;
  static constexpr int kMagicItemId = 70;
  static constexpr int kGakuItemId = 71;

  kz::Ptr<kz::GameObject> kuzaroWrap;
  kz::Ptr<kz::Animator> wallBroken;  // "Move"
  kz::Ptr<kz::GameObject> wallBrokenAfter;
  kz::Ptr<kz::GameObject> gaku;
  kz::Ptr<kz::GameObject> gakuDrop;
  kz::Ptr<kz::Animator> dresserBoku;  // "Oshiroi", "Magic"
  kz::Ptr<kz::GameObject> bokuOshiroi;  // its animator: "OtemonyanAway"
  kz::Ptr<kz::GameObject> bokuNiku;
  kz::Ptr<kz::GameObject> bokuGaku;
  kz::Ptr<kz::GameObject> kuzaroGaku;  // its animator: "Looking", "TakeAway", "NikuTakeAway"

  bool isBokuOshiroi = false;
  bool isBokuMagic = false;
  bool isSuccess = false;
  bool isNikuBadEnd = false;
  bool isGakuBadEnd = false;

  void OnClickWallBroken();
  void OnClickDoor();

  kz::Routine OnDropDriverToPicture();
  kz::Routine OnDropOshiroiToMirror();
  kz::Routine OnDropMagicToMirror();
  kz::Routine OnDropGakuToWall();

 private:
  kz::Routine playWallBroken();
  kz::Routine playMirror(bool magic);  // "Oshiroi" or "Magic", 1.5 s, then its flag
  kz::Routine SuccessEnd();
  kz::Routine BadEnd();
};

// The stage's drop zones (the frame on the wall, the mirror): each accepts its own list.
class Stage19ItemDropController : public StageItemDropController {
 public:
  kz::Ptr<Stage19PrefabController> stage19PrefabController;

 protected:
  void Dispatch(int itemId) override;
};

// Kuzaro in front of the frame: his animation hides the framed Boku on the wall as he lifts it.
class Stage19KuzaroGaku : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> gakuBoku;
  kz::Ptr<kz::GameObject> gakuNikuBoku;

  void DisableGakuBoku();
};
