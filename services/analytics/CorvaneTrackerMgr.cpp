/*
 * Brings up the TapDB adapter from the framework's start-up step and passes channel id requests on
 * to it. Init and GetChannelID both go through GetPlugin, which finds or adds the adapter and
 * remembers it in template_.
 */
#include "services/analytics/CorvaneTrackerMgr.h"

#include "framework/lifecycle/CorvaneSystem.h"
#include "platform/core/Registry.h"
#include "services/analytics/CorvaneTrackerTapDB.h"

KZ_REGISTER(CorvaneTrackerMgr, kz::Component, t) { t.Op("Init", &CorvaneTrackerMgr::Init); }

namespace {
// The framework's start-up reaches the analytics through this step (it cannot see services).
const bool gInstalled = (CorvaneSystem::SetAnalyticsInit([] { CorvaneTrackerMgr::Instance()->Init(); }), true);
}  // namespace

void CorvaneTrackerMgr::Init() {
  if (isInit) return;
  isInit = true;
  gameObject()->SetName(kObjectName);
  // If GetChannelID came first, template_ is already set and this is skipped; the adapter's own
  // Start calls its Init as well.
  if (!template_) GetPlugin()->Init();
}

CorvaneTrackerTemplate* CorvaneTrackerMgr::GetPlugin() {
  CorvaneTrackerTapDB* tapdb = GetComponent<CorvaneTrackerTapDB>();
  if (!tapdb) tapdb = gameObject()->AddComponent<CorvaneTrackerTapDB>();
  template_ = tapdb;
  return tapdb;
}

std::string CorvaneTrackerMgr::GetChannelID() { return GetPlugin()->GetChannelID(); }
