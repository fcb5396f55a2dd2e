#pragma once
// Our desktop layer in place of the TapDB client library: it records each call (start, user,
// server, stop) to the log and as an "analytics" trace line. No data leaves the machine.
#include <optional>
#include <string>
#include <vector>

namespace TapDB {

enum class TGTUserType { TGTTypeAnonymous = 0, TGTTypeRegistered = 1 };
enum class TGTUserSex { TGTSexMale = 0, TGTSexFemale = 1, TGTSexUnknown = 2 };

void onStart(const std::optional<std::string>& appId, const std::optional<std::string>& channel,
             const std::string& version, bool requestPermission);
void setUser(const std::string& userId, TGTUserType userType, TGTUserSex userSex, int userAge,
             const std::string& userName);
void setServer(const std::optional<std::string>& server);
void onStop();

// What this run recorded, one line per call ("start appId=... channel=... version=...").
const std::vector<std::string>& Calls();
}  // namespace TapDB
