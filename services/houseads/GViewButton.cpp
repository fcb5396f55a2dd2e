/*
 * Shows a downloaded picture as a button and opens its link when tapped. SetWebData supplies
 * picture and link; Click, reached by pointer or by name, goes on only if IsClickable is set and
 * OpenableLink accepts the link.
 */
#include "services/houseads/GViewButton.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Trace.h"

KZ_REGISTER(GViewButton, kz::Component, t) {
  t.Field("webTexture", &GViewButton::webTexture);
  t.Field("pUrl", &GViewButton::pUrl);
  t.Field("IsClickable", &GViewButton::IsClickable);
  t.Op("Click", &GViewButton::Click);
}

void GViewButton::Start() {
  // Overrides whatever the template says, so IsClickable has to be set after Start; SetWebData
  // does not set it.
  IsClickable = false;
  if (!webTexture) webTexture = GetComponent<kz::RawImage>();
}

void GViewButton::SetWebData(std::shared_ptr<kz::Texture2D> tex, const std::string& clickUrl) {
  // Looked up here as well, because the data can arrive before Start has run.
  if (!webTexture) webTexture = GetComponent<kz::RawImage>();
  if (webTexture) webTexture->texture = std::move(tex);
  pUrl = clickUrl;
}

std::string GViewButton::OpenableLink(const std::string& link) {
  std::string lower = link;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* scheme : {"http://", "https://", "market://", "itms-apps://", "itms://"})
    if (lower.rfind(scheme, 0) == 0) return lower;
  return "";
}

void GViewButton::OnPointerClick(kz::PointerEventData&) { Click(); }

void GViewButton::Click() {
  if (pUrl.empty() || !IsClickable) return;
  const std::string link = OpenableLink(pUrl);
  if (link.empty()) return;
  kz::Trace::Emit("ad", "houseads open " + link);
  kz::Application::OpenURL(link);
}
