/*
 * Switches the enabled flag of the image on its own object and reads the same flag back, so no
 * separate state is kept. Registering as the singleton installs a provider that answers the script
 * hooks from that flag, and finalizing removes it.
 */
#include "game/scenes/NoTouchColliderManager.h"

#include <optional>

#include "platform/core/Registry.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Trace.h"
#include "platform/ui/UI.h"

void NoTouchColliderManager::Show(bool isActive) {
  if (auto* image = GetComponent<kz::Image>()) image->SetEnabled(isActive);
  else kz::Debug::LogWarning("NoTouchColliderManager: no image on " + gameObject()->Path());
  kz::Trace::Emit("blocker", isActive ? "on" : "off");
}

bool NoTouchColliderManager::IsShown() const {
  auto* image = GetComponent<kz::Image>();
  return image && image->enabled();
}

// The script runner asks the registered blocker whether input is blocked.
void NoTouchColliderManager::OnInitialize() {
  kz::ScriptHooks::SetBlockerProvider([]() -> std::optional<bool> {
    // Asked first because Instance() would find or create a blocker just to answer the question.
    if (!NoTouchColliderManager::Exists()) return std::nullopt;
    return NoTouchColliderManager::Instance()->IsShown();
  });
}

void NoTouchColliderManager::OnFinalize() { kz::ScriptHooks::SetBlockerProvider(nullptr); }

KZ_REGISTER(NoTouchColliderManager, kz::Component, t) {
  t.Op("Show", &NoTouchColliderManager::Show);
}
