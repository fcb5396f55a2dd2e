/*
 * Plays Kuzaro's reactions as routines that alternate between starting an animator state and
 * waiting a fixed time. Every sequence builds a Steps helper, which reaches Kuzaro and his
 * animator afresh at each step. Many begin with the 1 s "Looking" state before the reaction
 * itself. The waits are written by hand and not read from the clips, so a clip whose length
 * changes needs its wait changed too.
 */
#include "game/characters/KuzaroPrefabController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
// A sequence outlives nothing it does not hold: it reaches Kuzaro through a handle, so a Kuzaro
// destroyed in the middle leaves the remaining steps with nothing to play, not a dead object.
struct Steps {
  // Tested again at each step, since Kuzaro can disappear during any wait between two of them.
  kz::Ptr<KuzaroPrefabController> self;

  void Play(const char* state) const {
    // A Kuzaro who is gone is a normal end and stays silent; one who is there without an animator
    // is a setup mistake and is logged.
    if (!self) return;
    if (kz::Animator* animator = self->kuzaroAnimator.get()) animator->Play(state);
    else kz::Debug::LogWarning(std::string("KuzaroPrefabController: no kuzaroAnimator to play \"") + state +
                               "\" on " + self->gameObject()->Path());
  }
  // Does not look at self: if the routine is still running after Kuzaro has gone, the caller is
  // notified all the same. An empty callback is allowed.
  void Call(const KuzaroPrefabController::Callback& callback) const {
    if (callback) callback();
  }
};
}  // namespace

kz::Routine KuzaroPrefabController::PlayLooking() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
}

// PlayLooking and PlayTakeAway in one, with the same states and waits: 1 s + 4 s = 5 s.
kz::Routine KuzaroPrefabController::PlayCatch() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("TakeAway");
  co_await kz::Wait(4);
}

// For a Kuzaro who has already looked around: starts the state at once, without the 1 s lead-in of
// PlayCatch.
kz::Routine KuzaroPrefabController::PlayTakeAway() {
  Steps k{this};
  k.Play("TakeAway");
  co_await kz::Wait(4);
}

// Finishes 1.5 s after the start, 0.5 s into the "Topple" state. The routine does not wait for the
// animator to report an end.
kz::Routine KuzaroPrefabController::PlayDown(float topplePosision) {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Topple");
  co_await kz::Wait(0.5);
}

kz::Routine KuzaroPrefabController::PlayFall() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Fall");
  co_await kz::Wait(4);
}

kz::Routine KuzaroPrefabController::PlaySquat() {
  Steps k{this};
  k.Play("Squat");
  co_await kz::Wait(1);
}

kz::Routine KuzaroPrefabController::PlaySitdown() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("SitDown");
  co_await kz::Wait(1);
}

kz::Routine KuzaroPrefabController::PlayStaring() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Staring");
  co_await kz::Wait(2);
}

// Takes 2.5 s in all, with "Makibishi" starting at 1.5 s.
kz::Routine KuzaroPrefabController::PlayMakibishiDamage() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  co_await kz::Wait(0.5);  // he stands on the caltrops a moment before it hurts
  k.Play("Makibishi");
  co_await kz::Wait(1);
}

kz::Routine KuzaroPrefabController::PlayKonnyaku() {
  Steps k{this};
  k.Play("Konnyaku");
  co_await kz::Wait(0.8);
}

kz::Routine KuzaroPrefabController::PlayGoHome() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("GoHome");
  co_await kz::Wait(1);
}

kz::Routine KuzaroPrefabController::PlayLeave() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Leave");
  co_await kz::Wait(1);
}

// The callback comes 2 s after the start, between the two cloth states, and 0.8 s before
// "ClothTakeAway". The whole takes 4.8 s. It is a parameter by value, so the routine keeps it
// across the waits.
kz::Routine KuzaroPrefabController::PlayClothBadEnd(Callback callback) {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("ClothLeave");
  co_await kz::Wait(1);
  k.Call(callback);
  co_await kz::Wait(0.8);
  k.Play("ClothTakeAway");
  co_await kz::Wait(2);
}

kz::Routine KuzaroPrefabController::PlayMakibishiBad(Callback callback) {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("MakibishiBadToBoku");
  co_await kz::Wait(1);
  // Called at 2 s, before the next state starts and with no wait between: what the callback
  // changes is in place when "MakibishiBadHome" begins. The sequence ends at 4 s.
  k.Call(callback);
  k.Play("MakibishiBadHome");
  co_await kz::Wait(2);
}

// The longest chain but one: "SitDown" at 1 s, "GetMoney" at 2 s, Hide switched off at 3 s,
// "TakeAwayForMoney" at 3.2 s and the end at 7.2 s.
kz::Routine KuzaroPrefabController::GetMoney() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("SitDown");
  co_await kz::Wait(1);
  k.Play("GetMoney");
  co_await kz::Wait(1);
  // Goes past Steps::Play, so it has to test the handle itself before it reads Hide, which may
  // also be unset.
  if (k.self && k.self->Hide) k.self->Hide->SetActive(false);
  co_await kz::Wait(0.2);
  k.Play("TakeAwayForMoney");
  co_await kz::Wait(4);
}

// The longest sequence, 8 s, because "Wind" alone is given 7 s.
kz::Routine KuzaroPrefabController::PlayColudBad() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Wind");
  co_await kz::Wait(7);
}

kz::Routine KuzaroPrefabController::PlaySun() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("Sun");
  co_await kz::Wait(3);
}

kz::Routine KuzaroPrefabController::PlayStage12EscapeRoom() {
  Steps k{this};
  k.Play("Looking");
  co_await kz::Wait(1);
  k.Play("RoomAway");
  co_await kz::Wait(1);
}

kz::Routine KuzaroPrefabController::PlayMove() {
  Steps k{this};
  k.Play("Move");
  co_await kz::Wait(0.5);
}

kz::Routine KuzaroPrefabController::PlayCrouch() {
  Steps k{this};
  k.Play("Crouch");
  co_await kz::Wait(0.5);
}

// Lists the 22 states the sequences above play. A sequence that plays a new state needs its name
// added here by hand, as nothing ties the two together. The list is built on the first call and
// the reference stays valid afterwards.
const std::vector<std::string>& KuzaroPrefabController::StateNames() {
  static const std::vector<std::string> names = {
      "Looking",  "TakeAway",      "Topple",      "Fall",     "Squat",     "SitDown",
      "Staring",  "Makibishi",     "Konnyaku",    "GoHome",   "Leave",     "ClothLeave",
      "ClothTakeAway", "MakibishiBadToBoku", "MakibishiBadHome", "GetMoney", "TakeAwayForMoney",
      "Wind",     "Sun",           "RoomAway",    "Move",     "Crouch"};
  return names;
}

// PlayClothBadEnd and PlayMakibishiBad are not registered: they take a callback and are called
// from C++. PlayDown is registered although it takes a number.
KZ_REGISTER(KuzaroPrefabController, BaseSceneBehaviour, t) {
  t.Field("kuzaroAnimator", &KuzaroPrefabController::kuzaroAnimator);
  t.Field("Hide", &KuzaroPrefabController::Hide);
  t.Op("PlayLooking", &KuzaroPrefabController::PlayLooking);
  t.Op("PlayCatch", &KuzaroPrefabController::PlayCatch);
  t.Op("PlayTakeAway", &KuzaroPrefabController::PlayTakeAway);
  t.Op("PlayDown", &KuzaroPrefabController::PlayDown);
  t.Op("PlayFall", &KuzaroPrefabController::PlayFall);
  t.Op("PlaySquat", &KuzaroPrefabController::PlaySquat);
  t.Op("PlaySitdown", &KuzaroPrefabController::PlaySitdown);
  t.Op("PlayStaring", &KuzaroPrefabController::PlayStaring);
  t.Op("PlayMakibishiDamage", &KuzaroPrefabController::PlayMakibishiDamage);
  t.Op("PlayKonnyaku", &KuzaroPrefabController::PlayKonnyaku);
  t.Op("PlayGoHome", &KuzaroPrefabController::PlayGoHome);
  t.Op("PlayLeave", &KuzaroPrefabController::PlayLeave);
  t.Op("GetMoney", &KuzaroPrefabController::GetMoney);
  t.Op("PlayColudBad", &KuzaroPrefabController::PlayColudBad);
  t.Op("PlaySun", &KuzaroPrefabController::PlaySun);
  t.Op("PlayStage12EscapeRoom", &KuzaroPrefabController::PlayStage12EscapeRoom);
  t.Op("PlayMove", &KuzaroPrefabController::PlayMove);
  t.Op("PlayCrouch", &KuzaroPrefabController::PlayCrouch);
}
