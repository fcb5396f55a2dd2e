/*
 * Shows alerts and shares as panels cloned from one prefab. A static object installs two
 * presenters with kz::DesktopNative at start-up; an alert goes straight to Show, and a share with
 * a picture goes through ShowWithPicture, which builds on Show and adds the thumbnail. Each call
 * creates its own panel, which lives until OnClickClose destroys its game object.
 */
#include "framework/native/DesktopNoticePanel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

KZ_REGISTER(DesktopNoticePanel, kz::Component, t) {
  t.Field("titleText", &DesktopNoticePanel::titleText);
  t.Field("messageText", &DesktopNoticePanel::messageText);
  t.Field("pictureImage", &DesktopNoticePanel::pictureImage);
  t.Op("OnClickClose", &DesktopNoticePanel::OnClickClose);
}

DesktopNoticePanel* DesktopNoticePanel::Show(const std::string& title, const std::string& message) {
  auto prefab = kz::Resources::Load<kz::Prefab>("Prefabs/Native/NoticePanel");
  kz::GameObject* g = prefab ? kz::Instantiate(prefab) : nullptr;
  // Each step passes null on, so a missing prefab, a failed clone and a clone without this
  // component all end in the one error branch; there a clone that does exist is destroyed rather
  // than left on screen.
  auto* panel = g ? g->GetComponent<DesktopNoticePanel>() : nullptr;
  if (!panel) {
    kz::Debug::LogError("DesktopNoticePanel: the template Prefabs/Native/NoticePanel is missing or broken");
    if (g) kz::Object::Destroy(g);
    return nullptr;
  }
  kz::DontDestroyOnLoad(g);
  if (panel->titleText) panel->titleText->text = title;
  if (panel->messageText) panel->messageText->text = message;
  return panel;
}

DesktopNoticePanel* DesktopNoticePanel::ShowWithPicture(const std::string& title, const std::string& message,
                                                        const std::string& pictureFile) {
  DesktopNoticePanel* panel = Show(title, message);
  if (!panel || !panel->pictureImage) return panel;
  auto picture = std::make_shared<kz::Texture2D>();
  picture->path = picture->file = pictureFile;
  // The panel is already open with its text, so an unreadable picture costs only the thumbnail.
  if (pictureFile.empty() || !kz::Resources::ReadImageSize(pictureFile, picture->width, picture->height)) {
    kz::Debug::LogWarning("DesktopNoticePanel: no picture to show in " + pictureFile);
    return panel;
  }
  // Fit the thumbnail into its frame, keeping its shape; the message moves below it.
  kz::RectTransform& frame = panel->pictureImage->transform();
  const kz::Vector2 room = frame.sizeDelta;
  // The smaller ratio keeps both sides inside: a 1000x500 picture in a 200x200 frame gets min(0.2,
  // 0.4) = 0.2 and becomes 200x100. A picture smaller than the frame is enlarged the same way.
  const float scale = std::min(room.x / picture->width, room.y / picture->height);
  frame.sizeDelta = {picture->width * scale, picture->height * scale};
  panel->pictureImage->texture = picture;
  panel->pictureImage->gameObject()->SetActive(true);
  if (panel->messageText) {
    kz::RectTransform& text = panel->messageText->transform();
    text.localPosition.y = kMessageBelowPictureY;
    text.sizeDelta.y = kMessageBelowPictureHeight;
  }
  return panel;
}

std::string DesktopNoticePanel::ShortFolder(const std::string& file) {
  std::string folder = file.substr(0, file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/'));
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::string prefix(home);
    if (folder == prefix) folder = "~";
    else if (folder.rfind(prefix + "/", 0) == 0) folder = "~" + folder.substr(prefix.size());
  }
  // One line of the panel holds about this many letters; a longer folder keeps its last parts.
  constexpr std::size_t kLongest = 34;
  // Each pass drops the leading part, and from skips the slash or ellipsis already in front.
  // "/srv/applications/long-directory/deep/datas" (43 bytes) becomes
  // "…/applications/long-directory/deep/datas" (42, as the ellipsis takes three bytes in UTF-8),
  // then "…/long-directory/deep/datas" (29). A single last part that is too long stays whole.
  while (folder.size() > kLongest) {
    const std::size_t from = folder.rfind("\u2026") == 0 ? std::string("\u2026").size() + 1 : 1;
    const std::size_t next = folder.find('/', from);
    if (next == std::string::npos) break;
    folder = "\u2026" + folder.substr(next);
  }
  return folder;
}

void DesktopNoticePanel::OnClickClose() { kz::Object::Destroy(gameObject()); }

void DesktopNoticePanel::InstallPresenters() {
  kz::DesktopNative::SetAlertPresenter([](const std::string& title, const std::string& message) {
    Show(title, message);
  });
  kz::DesktopNative::SetSharePresenter([](const std::string& imagePath, const std::string& text) {
    kz::Trace::Emit("share", imagePath + " " + text);
    if (imagePath.empty()) {
      Show("Share", text);
      return;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path serves as the name.
    const std::string name = imagePath.substr(imagePath.find_last_of('/') + 1);
    ShowWithPicture("Share", text + "\n\nPicture saved in\n" + ShortFolder(imagePath) + "/\nas " + name, imagePath);
  });
}

namespace {
struct InstallAtStart {
  InstallAtStart() { DesktopNoticePanel::InstallPresenters(); }
};
const InstallAtStart kInstall;
}  // namespace
