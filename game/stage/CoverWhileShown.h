#pragma once
// Hides other overlays while its own object (a result dialog) is shown, without switching them
// off: each object of `covered` is drawn fully transparent and lets taps through from the
// dialog's OnEnable to its OnDisable, then gets back the alpha and tap blocking it had. The
// objects stay active, so whatever reads their state (the tutorial's steps) sees no change.
// An object without a CanvasGroup gets one. Empty entries are skipped.
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

class CoverWhileShown : public BaseSceneBehaviour {
 public:
  std::vector<kz::Ptr<kz::GameObject>> covered;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Saved {
    kz::Ptr<kz::GameObject> object;
    float alpha;
    bool blocksRaycasts;
  };
  std::vector<Saved> saved_;
};
