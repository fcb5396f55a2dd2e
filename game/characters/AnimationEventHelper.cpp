/*
 * Turns argument-free animation events into calls on two managers. A sound event goes through
 * Sound to AudioManager as a category and an index, and the start and end events switch the
 * blocker of NoTouchColliderManager. Two of the sound events also start a routine that stops the
 * audio after a delay. The handlers keep no state in this class and look the manager up at the
 * moment of use. The registration at the end gives each handler the name it is called by.
 */
#include "game/characters/AnimationEventHelper.h"

#include "game/scenes/NoTouchColliderManager.h"
#include "game/sound/AudioManager.h"
#include "platform/core/Registry.h"

using C = AudioStageEnums;

// The index counts within its category, so the two arguments must belong together. The callers
// cast their enumerator to int, which means the compiler cannot notice a Stage4 category paired
// with an index from the Stage5 enum. Without an AudioManager the event passes silently.
void AnimationEventHelper::Sound(AudioStageEnums category, int index) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(category, index);
}

// Timers are independent: nothing cancels an earlier one when another starts. Dig events at 0 s
// and 1.5 s give stops at 2 s and 3.5 s.
kz::Routine AnimationEventHelper::audioStop(float playTime) {
  co_await kz::Wait(playTime);
  // Looked up after the wait, not before it, so a manager that went away in the meantime is not
  // called through an old pointer.
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop();
}

// Keeps no count and starts no timer, so an animation that uses this event needs a matching
// AnimationEnd event on every way out of it; nothing else in this class switches the blocker off.
void AnimationEventHelper::AnimationStart() {
  if (auto* blocker = NoTouchColliderManager::Instance()) blocker->Show(true);
}
// Switches the blocker off at once, whichever animation switched it on: with two overlapping
// animations the first end event already releases it.
void AnimationEventHelper::AnimationEnd() {
  if (auto* blocker = NoTouchColliderManager::Instance()) blocker->Show(false);
}

// ---- common and start
void AnimationEventHelper::StageCommonBrotherAngy() { Sound(C::Common, int(AudioCommonEnums::BrotherAttack)); }
void AnimationEventHelper::StartChaimu() { Sound(C::Start, int(AudioStartEnums::Chaimu)); }

// ---- stage 1 … stage 20
void AnimationEventHelper::Stage1KuzaroSrip() { Sound(C::Stage1, int(AudioStage1Enums::KuzaroSlip)); }
// The sound starts first and the handler returns at once; the 2 s run in the coroutine, so the
// animation is not held up.
void AnimationEventHelper::Stage2BokuDigHoll() {
  Sound(C::Stage2, int(AudioStage2Enums::KuzaroDigHoll));
  StartCoroutine(audioStop(2));
}
// Starts no timer of its own, but one begun by Stage2BokuDigHoll less than 2 s earlier still runs
// out during this sound.
void AnimationEventHelper::Stage2BokuDropHoll() { Sound(C::Stage2, int(AudioStage2Enums::KuzaroDropHoll)); }
void AnimationEventHelper::Stage4BrotherBananaEat() { Sound(C::Stage4, int(AudioStage4Enums::EatBanana)); }
// Handler and enumerator names need not agree, here Slip against SlideBanana. The pair in the body
// decides what is played.
void AnimationEventHelper::Stage4KuzaroBananaSlip() { Sound(C::Stage4, int(AudioStage4Enums::SlideBanana)); }
void AnimationEventHelper::Stage5Cracker() { Sound(C::Stage5, int(AudioStage5Enums::Cracker)); }
void AnimationEventHelper::Stage5FireExtinguisherAction() {
  Sound(C::Stage5, int(AudioStage5Enums::FireExtinguisherAction));
}
void AnimationEventHelper::Stage6Ranpe() { Sound(C::Stage6, int(AudioStage6Enums::Ranpe)); }
void AnimationEventHelper::Stage6MasgicAction() { Sound(C::Stage6, int(AudioStage6Enums::MagicAction)); }
void AnimationEventHelper::Stage6MagicRefrect() { Sound(C::Stage6, int(AudioStage6Enums::MagicRefrect)); }
void AnimationEventHelper::Stage7Conch() { Sound(C::Stage7, int(AudioStage7Enums::Conch)); }
void AnimationEventHelper::Stage8Rappa() { Sound(C::Stage8, int(AudioStage8Enums::Rappa)); }
void AnimationEventHelper::Stage8TakeAway() { Sound(C::Stage8, int(AudioStage8Enums::TakeAway)); }
// Stages 3, 9 and 10 have no handler in this class, so the stage numbers jump here from 8 to 11.
void AnimationEventHelper::Stage11CatJump() { Sound(C::Stage11, int(AudioStage11Enums::CatJump)); }
void AnimationEventHelper::Stage11CatDoorOpen() { Sound(C::Stage11, int(AudioStage11Enums::CatJumpDoorOpen)); }
void AnimationEventHelper::Stage12CrowAttack() { Sound(C::Stage12, int(AudioStage12Enums::CrowAttacked)); }
// Same pattern as Stage2BokuDigHoll with a longer limit: a fence that opens at 10 s has its stop
// at 13 s.
void AnimationEventHelper::Stage12FenceOpen() {
  Sound(C::Stage12, int(AudioStage12Enums::GrillOpen));
  StartCoroutine(audioStop(3));
}
void AnimationEventHelper::Stage13EatApple() { Sound(C::Stage13, int(AudioStage13Enums::EatApple)); }
void AnimationEventHelper::Stage13BatWood() { Sound(C::Stage13, int(AudioStage13Enums::BatWood)); }
void AnimationEventHelper::Stage13KuzaroDrop() { Sound(C::Stage13, int(AudioStage13Enums::KuzaroDrop)); }
void AnimationEventHelper::Stage14Mask() { Sound(C::Stage14, int(AudioStage14Enums::Mask)); }
void AnimationEventHelper::Stage14MusicBox() { Sound(C::Stage14, int(AudioStage14Enums::MusicBox)); }
void AnimationEventHelper::Stage15JumpIn() { Sound(C::Stage15, int(AudioStage15Enums::JumpIn)); }
void AnimationEventHelper::Stage16Burn() { Sound(C::Stage16, int(AudioStage16Enums::Burn)); }
void AnimationEventHelper::Stage16WindBlow() { Sound(C::Stage16, int(AudioStage16Enums::WindBlow)); }
void AnimationEventHelper::Stage17Chocorate() { Sound(C::Stage17, int(AudioStage17Enums::Chocorate)); }
void AnimationEventHelper::Stage17Stone() { Sound(C::Stage17, int(AudioStage17Enums::Stone)); }
// The events carry no argument, so each of the three mirror sounds needs a handler of its own
// instead of one handler with a number.
void AnimationEventHelper::Stage17Mirror1() { Sound(C::Stage17, int(AudioStage17Enums::Mirror1)); }
void AnimationEventHelper::Stage17Mirror2() { Sound(C::Stage17, int(AudioStage17Enums::Mirror2)); }
void AnimationEventHelper::Stage17Mirror3() { Sound(C::Stage17, int(AudioStage17Enums::Mirror3)); }
void AnimationEventHelper::Stage18CatBig() { Sound(C::Stage18, int(AudioStage18Enums::CatBig)); }
void AnimationEventHelper::Stage18CatThreat() { Sound(C::Stage18, int(AudioStage18Enums::CatThreat)); }
void AnimationEventHelper::Stage18CatKuzaro() { Sound(C::Stage18, int(AudioStage18Enums::CatToKuzaro)); }
void AnimationEventHelper::Stage19WallKick() { Sound(C::Stage19, int(AudioStage19Enums::WallKick)); }
void AnimationEventHelper::Stage20Robot() { Sound(C::Stage20, int(AudioStage20Enums::Robot)); }

// Sound and audioStop are left out because they are helpers of the handlers, not events. A new
// sound event needs three things: a declaration in the header, a body above and a line here.
KZ_REGISTER(AnimationEventHelper, kz::Component, t) {
  using H = AnimationEventHelper;
  // The string is the registered name and is independent of the C++ name. A method can be renamed
  // by changing only the pointer, whereas a changed string, even a corrected spelling, breaks
  // whatever still uses the old one.
  t.Op("AnimationStart", &H::AnimationStart);
  t.Op("AnimationEnd", &H::AnimationEnd);
  t.Op("StageCommonBrotherAngy", &H::StageCommonBrotherAngy);
  t.Op("StartChaimu", &H::StartChaimu);
  t.Op("Stage1KuzaroSrip", &H::Stage1KuzaroSrip);
  t.Op("Stage2BokuDigHoll", &H::Stage2BokuDigHoll);
  t.Op("Stage2BokuDropHoll", &H::Stage2BokuDropHoll);
  t.Op("Stage4BrotherBananaEat", &H::Stage4BrotherBananaEat);
  t.Op("Stage4KuzaroBananaSlip", &H::Stage4KuzaroBananaSlip);
  t.Op("Stage5Cracker", &H::Stage5Cracker);
  t.Op("Stage5FireExtinguisherAction", &H::Stage5FireExtinguisherAction);
  t.Op("Stage6Ranpe", &H::Stage6Ranpe);
  t.Op("Stage6MasgicAction", &H::Stage6MasgicAction);
  t.Op("Stage6MagicRefrect", &H::Stage6MagicRefrect);
  t.Op("Stage7Conch", &H::Stage7Conch);
  t.Op("Stage8Rappa", &H::Stage8Rappa);
  t.Op("Stage8TakeAway", &H::Stage8TakeAway);
  t.Op("Stage11CatJump", &H::Stage11CatJump);
  t.Op("Stage11CatDoorOpen", &H::Stage11CatDoorOpen);
  t.Op("Stage12CrowAttack", &H::Stage12CrowAttack);
  t.Op("Stage12FenceOpen", &H::Stage12FenceOpen);
  t.Op("Stage13EatApple", &H::Stage13EatApple);
  t.Op("Stage13BatWood", &H::Stage13BatWood);
  t.Op("Stage13KuzaroDrop", &H::Stage13KuzaroDrop);
  t.Op("Stage14Mask", &H::Stage14Mask);
  t.Op("Stage14MusicBox", &H::Stage14MusicBox);
  t.Op("Stage15JumpIn", &H::Stage15JumpIn);
  t.Op("Stage16Burn", &H::Stage16Burn);
  t.Op("Stage16WindBlow", &H::Stage16WindBlow);
  t.Op("Stage17Chocorate", &H::Stage17Chocorate);
  t.Op("Stage17Stone", &H::Stage17Stone);
  t.Op("Stage17Mirror1", &H::Stage17Mirror1);
  t.Op("Stage17Mirror2", &H::Stage17Mirror2);
  t.Op("Stage17Mirror3", &H::Stage17Mirror3);
  t.Op("Stage18CatBig", &H::Stage18CatBig);
  t.Op("Stage18CatThreat", &H::Stage18CatThreat);
  t.Op("Stage18CatKuzaro", &H::Stage18CatKuzaro);
  t.Op("Stage19WallKick", &H::Stage19WallKick);
  t.Op("Stage20Robot", &H::Stage20Robot);
}
