#pragma once
// Store identifiers and the store links built from them. The identifiers and hosts are build
// settings (assets/settings.json, or --set NAME=VALUE for one run), not literals in the code.
#include <string>

class GameConsts {
 public:
  // Names of the settings.
  static constexpr const char* kAppStoreIdSetting = "IOS_APPSTORE_APP_ID";
  static constexpr const char* kBundleIdSetting = "BUNDLE_ID";
  static constexpr const char* kPublisherHomeSetting = "PUBLISHER_HOME_URL";
  static constexpr const char* kStoreHostSetting = "STORE_HOST";
  static constexpr const char* kPrivacyHostSetting = "PRIVACY_HOST";
  static constexpr const char* kOtherGamePackageSetting = "OTHER_GAME_PACKAGE_ID";

  static std::string IOS_APPSTORE_APP_ID();
  static std::string BUNDLE_ID();

  // Chosen by the running platform each time they are read: the Android market link, the
  // iPhone store link, or the publisher's home page anywhere else.
  static std::string GAME_INFO_URL();
  static std::string GAME_REVIEW_URL();

  // The publisher's privacy-policy page ("/static/PrivacyPolicy.html" on the privacy host).
  static std::string PrivacyPolicyUrl();
  // Whether the build names a privacy host (PRIVACY_HOST is not empty).
  static bool HasPrivacyPage();
  // The store page of the publisher's other game (the stage menu's entry).
  static std::string OtherGameUrl();
};
