// The analytics manager, the TapDB adapter over our TapDB layer, and its configuration file.
#include "services/analytics/CorvaneTrackerMgr.h"

#include "framework/lifecycle/CorvaneSystem.h"
#include "framework/native/CVCoreUtils.h"
#include "services/analytics/CorvaneTrackerTapDB.h"
#include "services/analytics/QTapdbConfig.h"
#include "services/analytics/plugins/TapDB.h"
#include "services/ServicesTestSupport.h"

using namespace svctest;

namespace {

class CorvaneTrackerTest : public ServicesTest {};

TEST_F(CorvaneTrackerTest, OnTheDeviceTapDBStartsOnceWithThePackagedConfiguration) {
  // The first of three routes to the same start: this one, the direct Init and the adapter's own
  // start must together produce a single start call.
  CorvaneSystem::InitAllSystem();  // the framework's start-up reaches the tracker
  CorvaneTrackerMgr* mgr = CorvaneTrackerMgr::ExistingInstance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->gameObject()->name(), "CorvaneTrackerMgr");
  mgr->Init();
  kz::Engine::RunFrames(2);  // the adapter's own start runs Init again
  // The user id is "android" followed by the device's CRC, and it serves as the display name too.
  const std::string user = "android" + CVCoreUtils::GetDeviceCRC();
  // The complete list is compared, so a repeated or reordered call fails as well as a missing one.
  EXPECT_EQ(TapDB::Calls(), (std::vector<std::string>{
                                "start appId=kuzaro-desktop channel=lentro8 version=" + CVCoreUtils::GetAppVersion() +
                                    " permission=true",
                                "user id=" + user + " type=registered sex=male age=0 name=" + user,
                                "server lentro8"}));
  EXPECT_EQ(mgr->GetChannelID(), "lentro8");
  EXPECT_EQ(mgr->GetPlugin(), mgr->GetPlugin());
  EXPECT_EQ(mgr->gameObject()->GetComponents<CorvaneTrackerTapDB>().size(), 1u);
  EXPECT_EQ(CountTraced("tapdb start", "analytics"), 1);
  // Destroy takes effect at the next tick, and the adapter's last act is to stop TapDB.
  kz::Object::Destroy(mgr->gameObject());
  kz::Engine::Tick();
  EXPECT_EQ(TapDB::Calls().back(), "stop");
}

TEST_F(CorvaneTrackerTest, InTheEditorNothingStartsAndTheChannelIsTheDefault) {
  // Has to be set before the manager is first created and initialised.
  kz::Settings::Set("EDITOR_MODE", "true");
  CorvaneTrackerMgr::Instance()->Init();
  kz::Engine::RunFrames(2);
  EXPECT_TRUE(TapDB::Calls().empty());
  // The channel can still be read although TapDB was never started.
  EXPECT_EQ(CorvaneTrackerMgr::Instance()->GetChannelID(), "lentro8");
}

class CorvaneTrackerNoFileTest : public ServicesTest {
 protected:
  // The path is changed in the constructor, before SetUp or the test can touch the configuration.
  CorvaneTrackerNoFileTest() { kz::Application::SetAssetsPath(std::string(KUZARO_TEST_FIXTURES) + "/services/ads/noconfig"); }
};

TEST_F(CorvaneTrackerNoFileTest, MissingConfigurationStartsTapDBWithoutIds) {
  CorvaneTrackerMgr::Instance()->Init();
  EXPECT_TRUE(log.Contains("Load QConfigFile... failed"));
  // An assertion that stops the test, since the next line reads the first call.
  ASSERT_FALSE(TapDB::Calls().empty());
  // rfind from position 0 is a prefix test; the rest of the line, with version and permission, is
  // left open.
  EXPECT_EQ(TapDB::Calls()[0].rfind("start appId=(none) channel=(none)", 0), 0u);
  EXPECT_EQ(CorvaneTrackerMgr::Instance()->GetChannelID(), "");
}

TEST(QTapdbConfig, LoadNeedsBracesAndReadsTheStringMembers) {
  kztest::LogCapture log;
  auto full = QTapdbConfig::Load(R"({"TapDB_Tracker_AppID": "a", "TapDB_Tracker_ChannelID": "c", "GameVersion_ID": "v"})");
  EXPECT_EQ(full.TapDB_Tracker_AppID.value_or(""), "a");
  EXPECT_EQ(full.TapDB_Tracker_ChannelID.value_or(""), "c");
  EXPECT_EQ(full.GameVersion_ID.value_or(""), "v");
  EXPECT_TRUE(log.Contains("Load QConfigFile... ok"));
  // Empty text, text without braces and an unclosed brace all leave the members unset instead of
  // throwing.
  for (const char* text : {"", "no braces", "{ not closed"}) {
    auto c = QTapdbConfig::Load(text);
    EXPECT_FALSE(c.TapDB_Tracker_AppID) << text;
  }
  // One capture spans the whole test, so this shows that a refusal was logged, not that each of
  // the three was.
  EXPECT_TRUE(log.Contains("Load QConfigFile... failed"));
  // A number in place of a string leaves the member unset; it is not turned into "5".
  EXPECT_FALSE(QTapdbConfig::Load("{ \"TapDB_Tracker_AppID\": 5 }").TapDB_Tracker_AppID);
  // Both braces are present but in the wrong order, which must not be taken for an object.
  EXPECT_FALSE(QTapdbConfig::Load("} broken {").TapDB_Tracker_ChannelID);
  QTapdbConfig config;
  // ReadConfig keeps its result in the Config member, where Load returns one.
  config.ReadConfig(R"({"TapDB_Tracker_ChannelID": "x"})");
  EXPECT_EQ(config.Config.TapDB_Tracker_ChannelID.value_or(""), "x");
}

}  // namespace
