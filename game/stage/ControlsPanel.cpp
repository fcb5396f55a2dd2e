/*
 * Shows the localized controls text in the same notice panel that the stage list uses for its
 * privacy text, looking both strings up again on each click.
 */
#include "game/stage/ControlsPanel.h"

#include "framework/native/DesktopNoticePanel.h"
#include "game/data/LocalizeManager.h"
#include "platform/core/Registry.h"

void ControlsPanel::OnClickShowControls() {
  auto* texts = LocalizeManager::Instance();
  DesktopNoticePanel::Show(texts->GetLocalizedText("CONTROLS_TITLE"), texts->GetLocalizedText("CONTROLS_TEXT"));
}

KZ_REGISTER(ControlsPanel, kz::Component, t) { t.Op("OnClickShowControls", &ControlsPanel::OnClickShowControls); }
