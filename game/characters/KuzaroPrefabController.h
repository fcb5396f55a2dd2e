#pragma once
// Kuzaro, who comes in at the end of every stage. Each sequence plays named states on his
// animator with fixed waits between them; the waits alone set the pace, whatever the clips
// last. A sequence is a routine for the caller to start on its own component (so it dies with
// the caller) and usually to wait for: `co_await kuzaro->PlayDown(280);`.
#include <functional>
#include <string>
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace kz {
class Animator;
}

class KuzaroPrefabController : public BaseSceneBehaviour {
 public:
  using Callback = std::function<void()>;

  kz::Ptr<kz::Animator> kuzaroAnimator;
  // What GetMoney hides; stage 13 points it at the item lying in its trap zone.
  kz::Ptr<kz::GameObject> Hide;

  kz::Routine PlayLooking();
  kz::Routine PlayCatch();
  kz::Routine PlayTakeAway();
  // The float does not change the sequence.
  kz::Routine PlayDown(float topplePosision);
  kz::Routine PlayFall();
  kz::Routine PlaySquat();
  kz::Routine PlaySitdown();
  kz::Routine PlayStaring();
  kz::Routine PlayMakibishiDamage();
  kz::Routine PlayKonnyaku();
  kz::Routine PlayGoHome();
  kz::Routine PlayLeave();
  // The callback (may be empty) runs once, 2 s in.
  kz::Routine PlayClothBadEnd(Callback callback);
  kz::Routine PlayMakibishiBad(Callback callback);
  kz::Routine GetMoney();
  kz::Routine PlayColudBad();
  kz::Routine PlaySun();
  kz::Routine PlayStage12EscapeRoom();
  kz::Routine PlayMove();
  kz::Routine PlayCrouch();

  // Every state the sequences play: Kuzaro's animator must have them all.
  static const std::vector<std::string>& StateNames();
};
