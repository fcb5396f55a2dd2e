#pragma once
// Where the outside services' device-only code paths run. The maker's services exist on the
// phone only (the ad SDKs, TapDB, the rating hook) and stay off in the engine's editor. On the
// desktop the player stands in for the Android phone, with our own layers in place of the
// phone's libraries; the setting EDITOR_MODE=true makes a run behave as the editor instead.
namespace DeviceRuntime {
// The run plays the part of the editor (setting EDITOR_MODE, default false).
bool IsEditor();
// Android outside the editor; a desktop player counts as Android.
bool IsAndroidDevice();
// iOS outside the editor.
bool IsIOSDevice();
}  // namespace DeviceRuntime
