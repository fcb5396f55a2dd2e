/*
 * Logs rating requests and application state changes, with one static flag choosing between the
 * editor and the device path. Init sets the flag when the device is neither Android nor iOS, so it
 * has to run before the first request. On iOS a request leaves no log line and no trace.
 */
#include "services/rating/CorvaneAppRate.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "framework/native/DeviceRuntime.h"

KZ_REGISTER(CorvaneAppRate, kz::Component, t) {}

namespace {
// The flag is static and would outlive an engine reset, so the hook clears it. The comma
// expression gives the constant a value, which makes the registration run during static
// initialisation.
const bool gResetHook = (kz::Engine::AddResetHook([] { CorvaneAppRate::isPCEditor = false; }), true);
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string CorvaneAppRate::AppId() { return kz::Settings::Get("IOS_APPSTORE_APP_ID"); }

void CorvaneAppRate::Init() {
  CorvaneAppRate* rate = Instance();
  kz::Debug::Log(rate->gameObject()->name());
  if (DeviceRuntime::IsAndroidDevice() || DeviceRuntime::IsIOSDevice()) return;
  isPCEditor = true;
}

void CorvaneAppRate::ShowRateApp() {
  // Tested before the device check, so an editor run returns here with its own trace text.
  if (isPCEditor) {
    kz::Debug::Log("[CorvaneAppRate] ShowRateApp (editor)");
    kz::Trace::Emit("rating", "ShowRateApp editor");
    return;
  }
  if (DeviceRuntime::IsAndroidDevice()) {
    kz::Debug::LogWarning("Show RateApp");
    kz::Trace::Emit("rating", "ShowRateApp");
  }
}

void CorvaneAppRate::AppGoesToBackground(bool isInBackground) {
  if (isPCEditor || DeviceRuntime::IsAndroidDevice()) kz::Debug::Log("AppGoesToBackground");
}

void CorvaneAppRate::OnApplicationPause(bool paused) {
  isPause = paused;
  kz::Debug::LogWarning(std::string("OnApplicationPause  ") + Flag(isPause) + " " + Flag(isFocus));
  if (paused) isFocus = true;
  else AppGoesToBackground(true);
  isPause = true;
}

void CorvaneAppRate::OnApplicationFocus(bool focused) {
  isFocus = focused;
  kz::Debug::LogWarning(std::string("OnApplicationFocus  ") + Flag(isPause) + " " + Flag(isFocus));
  if (focused) {
    AppGoesToBackground(false);
    isPause = false;
    isFocus = false;
  } else if (isPause) {
    isFocus = true;
  }
}
