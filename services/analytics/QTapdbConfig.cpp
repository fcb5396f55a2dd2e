/*
 * Reads the analytics configuration text into three optional strings, and answers unusable text
 * with an empty result instead of an exception.
 */
#include "services/analytics/QTapdbConfig.h"

#include <nlohmann/json.hpp>

#include "framework/native/FrameworkUtils.h"
#include "platform/log/Log.h"

namespace {
std::optional<std::string> Member(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  // A number is treated as absent because get would throw on it, and the catch in Load would then
  // discard the other members too.
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

QTapdbConfig::QConfigFile QTapdbConfig::Load(const std::string& json) {
  if (json.find('{') == std::string::npos || json.find('}') == std::string::npos) {
    kz::Debug::Log("Load QConfigFile... failed");
    return {};
  }
  kz::Debug::Log("Load QConfigFile... ok");
  try {
    auto parsed = FrameworkUtils::JsonDeserialize<nlohmann::json>(json);
    // Text such as [{}] passes the brace test above but is an array, so it is turned away here.
    if (!parsed || !parsed->is_object()) return {};
    QConfigFile file;
    file.TapDB_Tracker_AppID = Member(*parsed, "TapDB_Tracker_AppID");
    file.TapDB_Tracker_ChannelID = Member(*parsed, "TapDB_Tracker_ChannelID");
    file.GameVersion_ID = Member(*parsed, "GameVersion_ID");
    return file;
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("[QTapdbConfig] ") + kFileName + " is not readable: " + e.what());
    return {};
  }
}
