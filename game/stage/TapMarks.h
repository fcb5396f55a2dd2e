#pragma once
// Shows what can be tapped: while Space is held (or for a moment after the stage menu's button),
// every object in the room on screen that would react to a tap, or would take one of the items
// in the bar, is ringed. Drawn on the stage scene's overlay, above the rooms and below the bar,
// the arrows and the dialogs. Nothing is ringed while the input blocker is on.
//
// An object counts only where a tap at its centre reaches its own handler (the rings are there,
// so the ring is where a tap works): nothing covers it, it is on screen, a button on it is
// interactable and calls something, a drop place lists an item the bar holds.
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace kz {
class Image;
}
class StageSceneController;

class TapMarks : public BaseSceneBehaviour {
 public:
  struct Mark {
    kz::GameObject* object = nullptr;
    bool drop = false;  // a place that would take an item of the bar (else: it reacts to a tap)
  };

  kz::Ptr<StageSceneController> stageSceneController;  // found by its object's name when unset
  std::shared_ptr<kz::Sprite> tapSprite;   // the ring around a tappable object
  std::shared_ptr<kz::Sprite> dropSprite;  // the ring around a place for a held item
  float margin = 12;
  float showSeconds = 2.5f;  // how long the stage menu's button shows them

  // What would be marked now, in hierarchy order. Empty while the blocker is on.
  static std::vector<Mark> Find(const StageSceneController& stage);
  // Shows the marks for showSeconds (the stage menu's button).
  void OnClickShowTappables();
  // Run-time: whether marks are on screen now, and how many.
  bool marksShown = false;
  int marksCount = 0;

  void Init() override;
  void LateUpdate() override;

 private:
  void ShowMarks(const std::vector<Mark>& marks);
  std::vector<kz::Ptr<kz::Image>> pool_;
  float timer_ = 0;
  float pulse_ = 0;
};
