/*
 * Answers which platform a run counts as; the editor setting is read on every call and overrides
 * the platform in both device tests.
 */
#include "framework/native/DeviceRuntime.h"

#include "platform/device/Application.h"
#include "platform/device/Settings.h"

namespace DeviceRuntime {

bool IsEditor() { return kz::Settings::GetBool("EDITOR_MODE", false); }

bool IsAndroidDevice() {
  if (IsEditor()) return false;
  switch (kz::Application::platform()) {
    case kz::RuntimePlatform::Android:
    case kz::RuntimePlatform::LinuxPlayer:
    case kz::RuntimePlatform::WindowsPlayer:
    case kz::RuntimePlatform::OSXPlayer:
      return true;
    case kz::RuntimePlatform::IPhonePlayer:
      return false;
  }
  // Reached only for a platform value the switch does not list.
  return false;
}

bool IsIOSDevice() { return !IsEditor() && kz::Application::platform() == kz::RuntimePlatform::IPhonePlayer; }

}  // namespace DeviceRuntime
