#pragma once
// Our desktop implementation of the maker's native ad SDK bridge (the Java class
// CVADSDK::MGR_CLASS_NAME), registered with the Java bridge when the program starts. It shows
// the sponsored panel for a full-screen ad and a sponsored strip for the banner, and answers
// as the SDK does: by calling the report operations by name on the object "CVADVelmoMgr", on
// the main loop. AD_SIM_FILL / AD_SIM_FAIL_LOADS decide whether a show finds an ad.
//
// Reports for one full-screen show: onShowFailedCallback("no ad"), or onShowSuccessCallback,
// then (video, countdown over) onADCompleteCallback, a tap on the card onADClickCallback, and
// onADCloseCallback when the player closes the panel.
namespace VelmoBridgeDesktop {
inline constexpr const char* kBannerTemplate = "Prefabs/Ads/SponsoredBanner";
// Registers (again) the desktop class; done automatically at start-up.
void Register();
// Whether the bridge's "initialize" has been called in this run.
bool IsInitialized();
}  // namespace VelmoBridgeDesktop
