#pragma once
// A text label that shows one of the common interface texts in the current language, once, at
// its creation.
#include "game/defs/LocalizeConsts.h"
#include "game/scenes/BaseSceneBehaviour.h"

class TextManager : public BaseSceneBehaviour {
 public:
  LocalizeTextEnums localizeTextEnum = LocalizeTextEnums::startText;

  void Init() override;
  void ChangeForLocalize();
};
