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
  kz::Ptr<kz::RawImage> pictureImage;  // hidden unless the panel shows a picture

  // Opens a panel from "Prefabs/Native/NoticePanel" over every scene; null when the template is missing.
  static DesktopNoticePanel* Show(const std::string& title, const std::string& message);
  // The same with a thumbnail of the picture file above the message (no thumbnail when the file
  // cannot be read as a picture).
  static DesktopNoticePanel* ShowWithPicture(const std::string& title, const std::string& message,
                                             const std::string& pictureFile);
  // The folder of a file as a reader wants it on one line of the panel: the home folder as "~",
  // and a long folder cut to its last parts ("…/share/kuzaro/datas").
  static std::string ShortFolder(const std::string& file);
  void OnClickClose();
  // Makes the panel the Java-bridge layer's alert and share presenter (done once at start-up).
  static void InstallPresenters();

 private:
  // Where the message goes when a picture takes the upper part of the frame.
  static constexpr float kMessageBelowPictureY = -118;
  static constexpr float kMessageBelowPictureHeight = 170;
};
