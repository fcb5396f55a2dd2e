/*
 * Starts TapDB from the packaged configuration and then sends the user and the server, in that
 * order. Init does this once, and only on an Android device; GetChannelID answers from the loaded
 * configuration afterwards.
 */
#include "services/analytics/CorvaneTrackerTapDB.h"

#include "framework/native/CVCoreUtils.h"
#include "platform/core/Registry.h"
#include "framework/native/DeviceRuntime.h"
#include "services/analytics/plugins/TapDB.h"

KZ_REGISTER(CorvaneTrackerTapDB, CorvaneTrackerTemplate, t) {
  t.Op("Init", &CorvaneTrackerTapDB::Init);
  t.Op("RecordUser", &CorvaneTrackerTapDB::RecordUser);
}

// CorvaneTrackerMgr may have called Init already; m_bInitialized then makes this second call do
// nothing.
void CorvaneTrackerTapDB::Start() { Init(); }

void CorvaneTrackerTapDB::Init() {
  if (!DeviceRuntime::IsAndroidDevice() || m_bInitialized) return;
  m_bInitialized = true;
  mConfig = std::make_unique<QTapdbConfig>();
  mConfig->Config = QTapdbConfig::Load(CVCoreUtils::ReadTextFileFromAssets(QTapdbConfig::kFileName));
  TapDB::onStart(mConfig->Config.TapDB_Tracker_AppID, mConfig->Config.TapDB_Tracker_ChannelID,
                 CVCoreUtils::GetAppVersion(), true);
  RecordUser();
  // The channel id serves as the server name until RecordServer sends another.
  SetServer(mConfig->Config.TapDB_Tracker_ChannelID);
}

std::string CorvaneTrackerTapDB::GetChannelID() {
  if (!m_bInitialized || !mConfig) return kDefaultChannelID;
  // Once the configuration is loaded, a missing id gives an empty string, not kDefaultChannelID.
  return mConfig->Config.TapDB_Tracker_ChannelID.value_or("");
}

void CorvaneTrackerTapDB::RecordUser() {
  const std::string userId = "android" + CVCoreUtils::GetDeviceCRC();
  TapDB::setUser(userId, TapDB::TGTUserType::TGTTypeRegistered, TapDB::TGTUserSex::TGTSexMale, 0, userId);
}

void CorvaneTrackerTapDB::RecordServer(std::string serverName) { SetServer(serverName); }

void CorvaneTrackerTapDB::SetServer(const std::optional<std::string>& serverName) { TapDB::setServer(serverName); }

void CorvaneTrackerTapDB::OnDestroy() {
  // Sent only if Init got past its checks, so a stop is never recorded without a start.
  if (DeviceRuntime::IsAndroidDevice() && m_bInitialized) TapDB::onStop();
}
