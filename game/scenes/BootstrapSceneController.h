#pragma once
// The boot scene's controller, on the root object "BootstrapSceneController". The boot scene
// stays loaded for the whole run, so the stage scene's retry goes through here.
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/time/Routine.h"

class BootstrapSceneController : public BaseSceneBehaviour {
 public:
  // Does not call the base: this is the scene the base would load.
  void Init() override;
  // Master data, language, then the start scene; ends a frame later.
  kz::Routine PreProcessing();
  void GotoNextScene();
  void ReloadStageScene();
};
