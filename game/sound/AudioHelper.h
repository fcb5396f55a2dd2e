#pragma once
// Plays one sound of the sound-effect player for its object: on each click of its button (or
// press on its event trigger), or, when configured so, whenever the object is shown or hidden.
#include "game/scenes/BaseSceneBehaviour.h"
#include "game/sound/AudioStageEnums.h"
#include "platform/ui/UI.h"

class AudioHelper : public BaseSceneBehaviour {
 public:
  AudioStageEnums audioStageEnums = AudioStageEnums::Common;
  int audioIndex = 0;
  bool isPlayEnable = false;
  bool isDisable = false;

  // Index of the pointer-down entry added to the object's event trigger (-1: none).
  int eventEntry = -1;

  void Init() override;
  void Play();

  void OnEnable() override;
  void OnDisable() override;
};
