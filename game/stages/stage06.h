#pragma once
// Stage 6: a magician lurks behind the window of the right room. Opening the window with Boku's
// pendant in the bag makes the pendant turn the magic back, and the magician, beaten, hands a
// gift out of his window; without the pendant his magic hits Boku. The gift laid at the front
// door sinks Kuzaro into the floor while Boku slips out. A magic pot in the stage ends it badly
// when its animation has run (KuzaroMagicPotController).
#include "game/stage/StagePrefabController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class DropController;
class WindowController;
namespace kz {
class Animator;
class Image;
}  // namespace kz

class Stage06PrefabController : public StagePrefabController {
 public:
  static constexpr int kPendantItemId = 22;
  static constexpr float kWindowSlide = 250.f;
  static constexpr float kSink = 200.f;

  kz::Ptr<DropController> dropController;  // the door's zone; its success flag decides the clear
  kz::Ptr<kz::Animator> magicEffectLeftRoomAnimator;  // the magician's magic ("MagicEffectRight")
  kz::Ptr<kz::GameObject> windowMagicion;
  kz::Ptr<kz::GameObject> magicEffectCenterRoom;
  kz::Ptr<kz::GameObject> bokuSquat;
  kz::Ptr<kz::Animator> bokuPendant;  // "BokuPendant"
  kz::Ptr<WindowController> windowController;  // only its object is moved here
  kz::Ptr<kz::Image> windowImage;  // takes taps once the pendant has answered the magic
  kz::Ptr<kz::GameObject> kuzaroWrap;

  bool isOneClickWindow = false;

  void OnClickDoorButtonForMagician();
  void OnClickRightWindow();
  void OnClickWindowMagician(int itemId);

 private:
  kz::Routine OpenWindow();
  kz::Routine showWindowMagician();
  kz::Routine StageFinish(bool isSuccess);
  void HideMagician();
};

// Kuzaro's magic pot: blocks the input as soon as it shows, and its own animation ends the
// stage badly through ShowBadEnd. The game-over dialog turns the blocker off again.
class KuzaroMagicPotController : public kz::Component {
 public:
  kz::Ptr<Stage06PrefabController> prefabController;

  void OnEnable() override;
  void ShowBadEnd();
};
