/*
 * Turns each TapDB call into one line of text. The public functions only format their arguments;
 * Record then adds the line to a list in memory, the log and the trace. Calls exposes that list,
 * and an engine reset empties it.
 */
#include "services/analytics/plugins/TapDB.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

namespace TapDB {
namespace {
std::vector<std::string>& Recorded() {
  static std::vector<std::string> calls;
  return calls;
}
const bool gResetHook = (kz::Engine::AddResetHook([] { Recorded().clear(); }), true);

// Keeps an absent value apart from an empty one in the recorded line: absent prints "(none)",
// empty prints nothing.
std::string Show(const std::optional<std::string>& v) { return v ? *v : "(none)"; }

void Record(const std::string& call) {
  Recorded().push_back(call);
  kz::Debug::Log("[TapDB] " + call);
  kz::Trace::Emit("analytics", "tapdb " + call);
}
}  // namespace

void onStart(const std::optional<std::string>& appId, const std::optional<std::string>& channel,
             const std::string& version, bool requestPermission) {
  Record("start appId=" + Show(appId) + " channel=" + Show(channel) + " version=" + version +
         " permission=" + (requestPermission ? "true" : "false"));
}

void setUser(const std::string& userId, TGTUserType userType, TGTUserSex userSex, int userAge,
             const std::string& userName) {
  Record("user id=" + userId + " type=" + (userType == TGTUserType::TGTTypeRegistered ? "registered" : "anonymous") +
         " sex=" + (userSex == TGTUserSex::TGTSexMale ? "male" : userSex == TGTUserSex::TGTSexFemale ? "female" : "unknown") +
         " age=" + std::to_string(userAge) + " name=" + userName);
}

void setServer(const std::optional<std::string>& server) { Record("server " + Show(server)); }

void onStop() { Record("stop"); }

// Returns the live list, not a copy: later calls add to it and a reset empties it, so a caller
// that needs a fixed record must copy it.
const std::vector<std::string>& Calls() { return Recorded(); }
}  // namespace TapDB
