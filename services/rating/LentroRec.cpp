/*
 * Boots the services from one surviving component and, after a delay, counts the launch and opens
 * the house-ads view. Awake first settles which component is the instance, then starts the systems
 * in order, with the preferences ready before the launch routine reads its counter from them.
 * Instance, Awake and OnDestroy share the static `_rec`, which a reset hook clears together with
 * the launch count.
 */
#include "services/rating/LentroRec.h"

#include <algorithm>

#include "framework/lifecycle/CVAppState.h"
#include "framework/lifecycle/CorvaneSystem.h"
#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "services/ads/GameAdManager.h"
#include "framework/native/DeviceRuntime.h"
#include "services/houseads/SimpleWebview.h"
#include "services/rating/CorvaneAppRate.h"

KZ_REGISTER(LentroRec, kz::Component, t) { t.Op("OnGameRefocused", &LentroRec::OnGameRefocused); }

namespace {
const bool gResetHook = (kz::Engine::AddResetHook([] {
                           LentroRec::_rec.reset();
                           LentroRec::app_start_times = 0;
                         }),
                         true);
}  // namespace

LentroRec* LentroRec::Instance() {
  if (!_rec) {
    _rec = kz::FindObjectOfType<LentroRec>();
    if (!_rec) kz::Debug::LogError("LentroRecis nothing");
  }
  return _rec.get();
}

void LentroRec::Awake() {
  // The first one awake in the open scenes is the instance, even before its own Awake.
  if (!_rec) _rec = kz::FindObjectOfType<LentroRec>();
  if (!_rec) _rec = this;
  // A duplicate leaves before the start-up calls, so it does not start the systems a second time.
  if (_rec.get() != this) {
    kz::Object::Destroy(gameObject());
    return;
  }
  kz::DontDestroyOnLoad(gameObject());
  CorvaneSystem::InitAllSystem();
  XPlayerPrefs::Init();
  CorvaneAppRate::Init();
  StartCoroutine(LaunchRoutine());
  CVAppState::Instance()->Initialize();
  CVAppState::Instance()->BindEvent_OnGameIsFocused(kz::Bind(this, &LentroRec::OnGameRefocused),
                                                    "LentroRec->OnGameRefocused");
  GameAdManager::Instance()->Init();
}

void LentroRec::OnDestroy() {
  // A duplicate also ends here; the comparison keeps it from clearing the pointer to the real
  // instance.
  if (_rec.get() == this) _rec.reset();
}

kz::Routine LentroRec::LaunchRoutine() {
  // Without a network the routine ends before the counter, so an offline launch is not counted.
  if (kz::Application::internetReachability() == kz::NetworkReachability::NotReachable) co_return;
  co_await kz::Wait(kLaunchDelaySeconds);
  // The stored value is capped before the addition: 4 becomes 5, the first launch that asks for a
  // rating, while 100 becomes 101 and is cut back to 100 below.
  app_start_times = std::min(XPlayerPrefs::GetInt(kLaunchCountKey, 0), kMaxLaunchCount) + 1;
  ShowLentroAd();
  if (app_start_times > 4 && app_start_times <= 7) CorvaneAppRate::ShowRateApp();
  if (app_start_times > kMaxLaunchCount) app_start_times = kMaxLaunchCount;
  XPlayerPrefs::SetInt(kLaunchCountKey, app_start_times);
  XPlayerPrefs::Save();
  kz::Debug::Log("app start times" + std::to_string(app_start_times));
  kz::Trace::Emit("ad", "LentroRec launch " + std::to_string(app_start_times));
}

void LentroRec::ShowLentroAd() {
  SimpleWebview::ShowWebviewInformation(kPackageName, kz::Application::platform(), [] {});
}

void LentroRec::OnGameRefocused() {
  ++count;
  // The first refocus is let pass; the second one outside the editor sets the flag, and later ones
  // do nothing more than count.
  if (count > 1 && !isShownAd && !DeviceRuntime::IsEditor()) {
    kz::Debug::Log("OnGameRefocused");
    isShownAd = true;
  }
}
