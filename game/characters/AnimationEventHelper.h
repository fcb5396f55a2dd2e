#pragma once
// The receiver of the sound events in the characters' and props' animations, and of the two
// events that switch the input blocker around an animation the player must wait for. Put it on
// the animator's object; each operation takes no argument.
//
// Index: blocker · common and start · stage 1 … stage 20 · the timed stop.
#include "game/sound/AudioStageEnums.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AnimationEventHelper : public kz::Component {
 public:
  // Blocker on at the start of an animation, off at its end.
  void AnimationStart();
  void AnimationEnd();

  void StageCommonBrotherAngy();
  void StartChaimu();
  void Stage1KuzaroSrip();
  // Cuts the effect channel 2 s later, whatever then plays on it.
  void Stage2BokuDigHoll();
  void Stage2BokuDropHoll();
  void Stage4BrotherBananaEat();
  void Stage4KuzaroBananaSlip();
  void Stage5Cracker();
  void Stage5FireExtinguisherAction();
  void Stage6Ranpe();
  void Stage6MasgicAction();
  void Stage6MagicRefrect();
  void Stage7Conch();
  void Stage8Rappa();
  void Stage8TakeAway();
  void Stage11CatJump();
  void Stage11CatDoorOpen();
  void Stage12CrowAttack();
  // Cuts the effect channel 3 s later.
  void Stage12FenceOpen();
  void Stage13EatApple();
  void Stage13BatWood();
  void Stage13KuzaroDrop();
  void Stage14Mask();
  void Stage14MusicBox();
  void Stage15JumpIn();
  void Stage16Burn();
  void Stage16WindBlow();
  void Stage17Chocorate();
  void Stage17Stone();
  void Stage17Mirror1();
  void Stage17Mirror2();
  void Stage17Mirror3();
  void Stage18CatBig();
  void Stage18CatThreat();
  void Stage18CatKuzaro();
  void Stage19WallKick();
  void Stage20Robot();

 private:
  void Sound(AudioStageEnums category, int index);
  // Stops the one effect channel after playTime seconds of game time, unless this object goes
  // first (its routines stop with it).
  kz::Routine audioStop(float playTime);
};
