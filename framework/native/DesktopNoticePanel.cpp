#include "framework/native/DesktopNoticePanel.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

KZ_REGISTER(DesktopNoticePanel, kz::Component, t) {
  t.Field("titleText", &DesktopNoticePanel::titleText);
  t.Field("messageText", &DesktopNoticePanel::messageText);
  t.Op("OnClickClose", &DesktopNoticePanel::OnClickClose);
}

DesktopNoticePanel* DesktopNoticePanel::Show(const std::string& title, const std::string& message) {
  auto prefab = kz::Resources::Load<kz::Prefab>("Prefabs/Native/NoticePanel");
  kz::GameObject* g = prefab ? kz::Instantiate(prefab) : nullptr;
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

void DesktopNoticePanel::OnClickClose() { kz::Object::Destroy(gameObject()); }

void DesktopNoticePanel::InstallPresenters() {
  kz::DesktopNative::SetAlertPresenter([](const std::string& title, const std::string& message) {
    Show(title, message);
  });
  kz::DesktopNative::SetSharePresenter([](const std::string& imagePath, const std::string& text) {
    kz::Trace::Emit("share", imagePath + " " + text);
    Show("Share", text + "\n\nPicture:\n" + (imagePath.empty() ? "(none)" : imagePath));
  });
}

namespace {
struct InstallAtStart {
  InstallAtStart() { DesktopNoticePanel::InstallPresenters(); }
};
const InstallAtStart kInstall;
}  // namespace
