#pragma once
// The analytics configuration packaged as "TapdbConf.json":
//   {"TapDB_Tracker_AppID": "...", "TapDB_Tracker_ChannelID": "...", "GameVersion_ID": "..."}
// A member that is missing (or not a string) reads as absent.
#include <optional>
#include <string>

class QTapdbConfig {
 public:
  static constexpr const char* kFileName = "TapdbConf.json";

  struct QConfigFile {
    std::optional<std::string> TapDB_Tracker_AppID;
    std::optional<std::string> TapDB_Tracker_ChannelID;
    std::optional<std::string> GameVersion_ID;  // not used
  };

  QConfigFile Config;

  void ReadConfig(const std::string& json) { Config = Load(json); }
  // A text without both "{" and "}" (or that does not parse) gives an empty QConfigFile.
  static QConfigFile Load(const std::string& json);
};
