#pragma once
// One recommended game in the house-ads panel: its picture and the link a tap opens. Only
// links with the schemes the stores and the web use are opened, lower-cased.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

class GViewButton : public kz::Component, public kz::IPointerClickHandler {
 public:
  void SetWebData(std::shared_ptr<kz::Texture2D> tex, const std::string& clickUrl);
  void OnPointerClick(kz::PointerEventData& e) override;
  // What a tap does (also for the runner and tests): opens the link when allowed.
  void Click();

  // The link as it would be opened, or "" when its scheme is not one of the allowed ones.
  static std::string OpenableLink(const std::string& link);

  void Start() override;

  kz::Ptr<kz::RawImage> webTexture;
  std::string pUrl;
  bool IsClickable = false;
};
