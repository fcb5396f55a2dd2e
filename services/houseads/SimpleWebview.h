#pragma once
// The recommendation panel's data side: the house-ads reply record, the packaged switch
// "lentro_game_ad.json", and the panel's scene-free helpers. The panel component itself
// (templates, fade, countdown, GViewButton) is layered onto this class; nothing here needs
// a scene object, so the HTTP access and the ad facade can use it without the UI.
#include <string>
#include <vector>

#include "platform/device/Application.h"

class SimpleWebview {
 public:
  // The house-ads reply. Member names are the reply's JSON member names.
  struct WebAdInfo {
    struct AdItem {
      std::string Link;   // opened on a tap
      std::string Image;  // the picture's address
    };
    std::vector<AdItem> Items;
    std::string Layout = "null";      // sent by the service, not used
    std::string cfg_show_rate = "0";  // game overs per interstitial, decimal text
  };

  // "lentro_game_ad.json": the panel is never shown when it says "IsShowable": false.
  struct LentroGameAdConf {
    bool IsShowable = true;
  };

  static constexpr const char* kGameAdConfFile = "lentro_game_ad.json";

  // Anything but an explicit false (missing file, bad JSON, wrong type) leaves it showable.
  static LentroGameAdConf ParseGameAdConf(const std::string& text);
  // Reads the packaged file and parses it.
  static LentroGameAdConf ReadGameAdConf();
  // The packaged file's text, "" when missing. Read straight from the assets folder until
  // the native utilities provide the packaged read.
  static std::string ReadPackagedText(const std::string& fileName);

  // Screen wider than high.
  static bool IsLandscape();
  // "android" on Android, otherwise "ios" (the list request's platform key).
  static std::string GetRuntimePlatform();
  // The value of the list request's `p` key for a platform: "ios" for iOS, else "android".
  static std::string PlatformKey(kz::RuntimePlatform platform);
};
