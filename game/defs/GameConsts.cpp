/*
 * Builds the store, review and privacy addresses from host settings, which are read again at each
 * call. The platform decides the form of the store and review addresses. An unset setting is
 * logged as a warning and leaves its part of the address empty, so callers get a string in either
 * case.
 */
#include "game/defs/GameConsts.h"

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"

namespace {
std::string Setting(const char* name) {
  std::string v = kz::Settings::Get(name);
  if (v.empty()) kz::Debug::LogWarning(std::string("GameConsts: the setting ") + name + " is not set");
  return v;
}

// A host setting may carry its scheme ("https://example.com"); a bare host gets `scheme`.
std::string WithScheme(const std::string& host, const char* scheme) {
  if (host.find("://") != std::string::npos) return host;
  return std::string(scheme) + "://" + host;
}
}  // namespace

std::string GameConsts::IOS_APPSTORE_APP_ID() { return Setting(kAppStoreIdSetting); }
std::string GameConsts::BUNDLE_ID() { return Setting(kBundleIdSetting); }

std::string GameConsts::GAME_INFO_URL() {
  switch (kz::Application::platform()) {
    case kz::RuntimePlatform::Android: return "market://details?id=" + BUNDLE_ID();
    case kz::RuntimePlatform::IPhonePlayer:
      return WithScheme(Setting(kStoreHostSetting), "itms-apps") + "/app/id" + IOS_APPSTORE_APP_ID();
    // Returned as it stands, without WithScheme, so this setting must carry its own scheme.
    default: return Setting(kPublisherHomeSetting);
  }
}

std::string GameConsts::GAME_REVIEW_URL() {
  switch (kz::Application::platform()) {
    case kz::RuntimePlatform::Android: return "market://details?id=" + BUNDLE_ID();
    case kz::RuntimePlatform::IPhonePlayer:
      return WithScheme(Setting(kStoreHostSetting), "itms-apps") +
             "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" + IOS_APPSTORE_APP_ID() +
             "&pageNumber=0&sortOrdering=2&mt=8";
    default: return Setting(kPublisherHomeSetting);
  }
}

std::string GameConsts::PrivacyPolicyUrl() {
  return WithScheme(Setting(kPrivacyHostSetting), "https") + "/static/PrivacyPolicy.html";
}

bool GameConsts::HasPrivacyPage() { return !kz::Settings::Get(kPrivacyHostSetting).empty(); }

std::string GameConsts::OtherGameUrl() { return "market://details?id=" + Setting(kOtherGamePackageSetting); }
