#pragma once
// The desktop's stand-in for the phone's system dialogs: a one-button panel drawn over everything,
// used for alerts and for showing what a share would send. Installed as the Java-bridge layer's
// alert and share presenters when the framework starts.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UI.h"

class DesktopNoticePanel : public kz::Component {
 public:
  kz::Ptr<kz::Text> titleText;
  kz::Ptr<kz::Text> messageText;

  // Opens a panel from "Prefabs/Native/NoticePanel" over every scene; null when the template is missing.
  static DesktopNoticePanel* Show(const std::string& title, const std::string& message);
  void OnClickClose();
  // Makes the panel the Java-bridge layer's alert and share presenter (done once at start-up).
  static void InstallPresenters();
};
