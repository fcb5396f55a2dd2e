#pragma once
// An image that carries writing: at its creation it swaps its sprite for the copy of the same
// name in the current language's folder ("Sprite/Localize/<folder>/<name>").
#include <memory>
#include <string>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Resources.h"

class ImageManager : public BaseSceneBehaviour {
 public:
  std::shared_ptr<kz::Sprite> imageSprite;
  std::string localizeResourcesPath = "Sprite/Localize/{0}/{1}";

  void Init() override;
  void ChangeForLocalize();
};
