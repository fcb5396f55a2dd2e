#pragma once
// Resource paths of the stage-select buttons; {0} is the stage number 1-20.
class DirPathConsts {
 public:
  static constexpr const char* ResourcesStageSelectButton = "Sprite/TopStageNumberImage/button_stageselect{0}";
  // Declared for the locked look; the stage list draws locked buttons from the template instead.
  static constexpr const char* ResourcesStageSelectButtonOff = "Sprite/TopStageNumberImage/Off/button_stageselect_Off{0}";
};
