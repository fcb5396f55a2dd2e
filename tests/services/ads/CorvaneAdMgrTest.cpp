// Choosing the adapters, and the ad configuration they read.
#include "services/ads/CorvaneAdMgr.h"

#include "services/ads/CorvaneAdPCStub.h"
#include "services/ads/CorvaneAdmobAd.h"
#include "services/ads/CorvaneCVADSDKAndroid.h"
#include "services/ads/CorvaneInmobiAd.h"
#include "services/ads/CorvaneMobGIAds.h"
#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

class CorvaneAdMgrTest : public AdTest {};

// Counts log lines equal to the text as a whole; a line that merely contains it is not counted.
int WarningsAbout(const kztest::LogCapture& log, const std::string& text) {
  int n = 0;
  for (auto& l : log.Lines())
    if (l == text) ++n;
  return n;
}

// The configuration names another network for both kinds, but editor mode overrules it. The stub
// calls the success callback inside ShowRewardAd, so the count is checked without running a frame.
TEST_F(CorvaneAdMgrTest, EditorModeTakesTheStubWhichSucceedsAtOnce) {
  kz::Settings::Set("EDITOR_MODE", "true");
  UseConfig(E_AndroidAdPlatform::GOOGLE_ADMOB, E_AndroidAdPlatform::GOOGLE_ADMOB, {{"admob.appid", "app"}});
  CorvaneAdTemplate* reward = CorvaneAdMgr::Instance()->GetRewardPlugin();
  ASSERT_NE(dynamic_cast<CorvaneAdPCStub*>(reward), nullptr);
  Outcome o;
  reward->ShowRewardAd(o.Success(), o.Fail());
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  EXPECT_TRUE(reward->IsVideoAdAvaliable());
}

class CorvaneAdMgrNoConfigTest : public AdTest {
 protected:
  // Runs after the base constructors and before GoogleTest calls SetUp, so the fixture folder
  // without the asset replaces the assets path ahead of any test code.
  CorvaneAdMgrNoConfigTest() { kz::Application::SetAssetsPath(std::string(KUZARO_TEST_FIXTURES) + "/services/ads/noconfig"); }
};

TEST_F(CorvaneAdMgrNoConfigTest, MissingAssetWarnsAtEveryChoiceAndTheStubServes) {
  CorvaneAdMgr* mgr = CorvaneAdMgr::Instance();
  mgr->Init();
  EXPECT_EQ(CorvaneAdMgr::GetConfig(), nullptr);
  EXPECT_NE(dynamic_cast<CorvaneAdPCStub*>(mgr->GetInstPlugin()), nullptr);
  // The count is exact, so another look for the configuration added above this line would change
  // it.
  EXPECT_EQ(WarningsAbout(log, "Ad config ScriptableCVADConfig not found"), 3);  // two at Init, one here
  EXPECT_TRUE(log.Contains("[CorvaneAdPCStub::Init] Init CorvaneAdPCStub"));
  EXPECT_EQ(mgr->GetInstPlugin(), mgr->GetRewardPlugin());
  Outcome o;
  mgr->GetInstPlugin()->ShowInterstitial(o.Success(), o.Fail());
  EXPECT_EQ(o.successes, 1);
  // Without the asset there are no identifiers either.
  EXPECT_FALSE(CorvaneAdMgr::GetAdConfigureID("admob.appid"));
}

// UseConfig is not called here, so the configuration comes from the game's own assets. Changing
// the platforms in that asset, or the identifiers in the text resource, means changing the
// expectations here too.
TEST_F(CorvaneAdMgrTest, ShippedConfigurationChoosesTheNativeSdkForBothKinds) {
  CorvaneAdMgr* mgr = CorvaneAdMgr::Instance();
  mgr->Init();
  EXPECT_EQ(mgr->gameObject()->name(), "CorvaneAdMgr");
  auto config = CorvaneAdMgr::GetConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->AndroidInstPlatform, E_AndroidAdPlatform::CVADSDK);
  EXPECT_EQ(config->AndroidVideoPlatform, E_AndroidAdPlatform::CVADSDK);
  EXPECT_EQ(config->IOSVideoAdPlatform, E_IOSAdPlatform::MOBGI);
  EXPECT_NE(dynamic_cast<CorvaneCVADSDKAndroid*>(mgr->GetInstPlugin()), nullptr);
  // Both kinds name the same network, so they share one component instead of getting one each.
  EXPECT_EQ(mgr->GetInstPlugin(), mgr->GetRewardPlugin());
  // The identifiers come from the text resource.
  EXPECT_EQ(CorvaneAdMgr::GetAdConfigureID("admob.appid").value_or(""), "desktop-admob-app");
  EXPECT_FALSE(ScriptableCVADConfig::IsPresent(CorvaneAdMgr::GetAdConfigureID("mobgi.banner")));
}

TEST_F(CorvaneAdMgrTest, TwoNetworksGiveTwoAdaptersEachInitialisedOnce) {
  UseConfig(E_AndroidAdPlatform::CVADSDK, E_AndroidAdPlatform::GOOGLE_ADMOB,
            {{"admob.appid", "app"}, {"admob.video", "video"}});
  CorvaneAdMgr* mgr = CorvaneAdMgr::Instance();
  mgr->Init();
  mgr->Init();  // once only
  // Searching by the base class finds adapters of every network, so 2 means one for each kind and
  // none added by the second Init.
  EXPECT_EQ(mgr->gameObject()->GetComponents<CorvaneAdTemplate>().size(), 2u);
  EXPECT_NE(dynamic_cast<CorvaneCVADSDKAndroid*>(mgr->instAdTemplateTemplate.get()), nullptr);
  EXPECT_NE(dynamic_cast<CorvaneAdmobAd*>(mgr->rewardAdTemplate.get()), nullptr);
  EXPECT_EQ(CountTraced("cvad initialize"), 1);
  EXPECT_EQ(CountTraced("admob initialize"), 1);
  int admobInits = 0;
  for (auto& l : log.Lines())
    if (l == "CorvaneAdmobAd::Init()") ++admobInits;
  EXPECT_EQ(admobInits, 1);
  // Asked again, the same components come back.
  EXPECT_EQ(mgr->GetInstPlugin(), mgr->instAdTemplateTemplate.get());
  EXPECT_EQ(mgr->GetRewardPlugin(), mgr->rewardAdTemplate.get());
  EXPECT_EQ(mgr->gameObject()->GetComponents<CorvaneAdTemplate>().size(), 2u);
}

TEST_F(CorvaneAdMgrTest, PlatformsAndTheAdapterSettingChooseTheAdapter) {
  struct Case {
    std::string setting;
    E_AndroidAdPlatform platform;
    std::string expected;
  };
  // An empty setting or "config" leaves the choice to the configured platform. A known adapter
  // name wins over it, so "cvadsdk" gives the native adapter even with NONE configured. An unknown
  // name such as "nonsense" is ignored, and GOOGLE_ADMOB still gives its own adapter. A platform
  // that is NONE or outside the enumeration, such as 7, ends at the stub.
  const std::vector<Case> cases = {
      {"", E_AndroidAdPlatform::CVADSDK, "CorvaneCVADSDKAndroid"},
      {"config", E_AndroidAdPlatform::INMOBI, "CorvaneInmobiAd"},
      {"", E_AndroidAdPlatform::GOOGLE_ADMOB, "CorvaneAdmobAd"},
      {"", E_AndroidAdPlatform::NONE, "CorvaneAdPCStub"},
      {"", static_cast<E_AndroidAdPlatform>(7), "CorvaneAdPCStub"},
      {"stub", E_AndroidAdPlatform::CVADSDK, "CorvaneAdPCStub"},
      {"admob", E_AndroidAdPlatform::CVADSDK, "CorvaneAdmobAd"},
      {"inmobi", E_AndroidAdPlatform::CVADSDK, "CorvaneInmobiAd"},
      {"mobgi", E_AndroidAdPlatform::CVADSDK, "CorvaneMobGIAds"},
      {"cvadsdk", E_AndroidAdPlatform::NONE, "CorvaneCVADSDKAndroid"},
      {"nonsense", E_AndroidAdPlatform::GOOGLE_ADMOB, "CorvaneAdmobAd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting + " / " + c.expected);
    // The manager keeps the adapters it has chosen, so each row starts from a reset engine. The
    // setting and the configuration are put in place after the reset and before the manager is
    // first asked.
    kz::Engine::Reset();
    kz::Settings::Set("AD_ADAPTER", c.setting);
    UseConfig(c.platform, c.platform, {});
    EXPECT_EQ(CorvaneAdMgr::Instance()->GetInstPlugin()->typeName(), c.expected);
    EXPECT_EQ(CorvaneAdMgr::Instance()->GetRewardPlugin()->typeName(), c.expected);
  }
}

TEST(ScriptableCVADConfig, IdentifiersAreFoundIgnoringCaseAndZeroCountsAsAbsent) {
  ScriptableCVADConfig config;
  // The text starts with a UTF-8 byte order mark, which the loader has to skip because it is not
  // part of the JSON. Two keys differ only in case, and the first one wins, so looking up
  // "ADMOB.APPID" gives "first".
  config.LoadConfigureText("\xEF\xBB\xBF{\"AdMob.AppId\": \"first\", \"admob.appid\": \"second\", \"admob.inst\": \"0\"}");
  EXPECT_EQ(config.GetAdConfigureID("ADMOB.APPID").value_or(""), "first");
  EXPECT_EQ(config.GetAdConfigureID("admob.inst").value_or(""), "0");
  // Found and present are different questions: the lookup returns "0" as it stands, while
  // IsPresent treats it like a missing or empty identifier.
  EXPECT_FALSE(ScriptableCVADConfig::IsPresent(config.GetAdConfigureID("admob.inst")));
  EXPECT_FALSE(ScriptableCVADConfig::IsPresent(config.GetAdConfigureID("admob.video")));
  EXPECT_FALSE(ScriptableCVADConfig::IsPresent(std::string()));
  EXPECT_TRUE(ScriptableCVADConfig::IsPresent(config.GetAdConfigureID("admob.appid")));
}

TEST(ScriptableCVADConfig, UnreadableIdentifiersAreLoggedAndTheOldOnesKept) {
  kztest::LogCapture log;
  ScriptableCVADConfig config;
  config.LoadConfigureText("{\"admob.appid\": \"app\"}");
  // Three ways to be unreadable: a value that is not a text, JSON that breaks off, and an array
  // where an object is expected. After each one the identifier loaded first must still be "app".
  for (const char* bad : {"{\"admob.appid\": 3}", "{\"admob.appid\": ", "[\"admob.appid\"]"}) {
    config.LoadConfigureText(bad);
    EXPECT_EQ(config.GetAdConfigureID("admob.appid").value_or(""), "app") << bad;
  }
  // A lower bound on the total, so a bad text may log more than one line.
  EXPECT_GE(log.Lines().size(), 3u);
}

TEST(ScriptableCVADConfig, AssetMembersByNameOrNumberWithTheDefaultsForTheRest) {
  // Covers each way a member can be given: "INMOBI" by name, 3 by number, which is GOOGLE_ADMOB,
  // and "SOMETHING", an unknown name that falls back to the default. The banner and iOS video
  // members are left out and take their defaults as well.
  auto config = ScriptableCVADConfig::FromJson(
      nlohmann::json::parse(R"({"AndroidInstPlatform": "INMOBI", "AndroidVideoPlatform": 3, "IOSInstPlatform": "SOMETHING"})"),
      "test");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->AndroidInstPlatform, E_AndroidAdPlatform::INMOBI);
  EXPECT_EQ(config->AndroidVideoPlatform, E_AndroidAdPlatform::GOOGLE_ADMOB);
  EXPECT_EQ(config->AndroidBannerPlatform, E_AndroidAdPlatform::CVADSDK);
  EXPECT_EQ(config->IOSInstPlatform, E_IOSAdPlatform::GOOGLE_ADMOB);
  EXPECT_EQ(config->IOSVideoAdPlatform, E_IOSAdPlatform::MOBGI);
}

TEST(ScriptableCVADConfig, AnItemPairMemberThatIsNoTextReadsAsEmptyAndTheRestOfTheAssetServes) {
  kztest::LogCapture log;
  std::shared_ptr<ScriptableCVADConfig> config;
  // The assignment sits inside the macro, so a type error thrown by the JSON library is reported
  // as a test failure, and config is declared outside to be usable afterwards.
  ASSERT_NO_THROW(config = ScriptableCVADConfig::FromJson(
                      nlohmann::json::parse(R"({"AndroidInstPlatform": "INMOBI", "GameADIDItems": [
                        {"Key": 5, "Value": "v"}, {"Key": "k", "Value": ["x"]}, {"Key": "a", "Value": "b"}, 7]})"),
                      "test"));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->AndroidInstPlatform, E_AndroidAdPlatform::INMOBI);
  // Four entries go in and three come out: the bare 7 is not an object and is dropped, while a
  // pair with one bad member is kept with that member empty. ASSERT stops the test here on a wrong
  // size, before the indexing below could run past the end.
  ASSERT_EQ(config->GameADIDItems.size(), 3u);
  EXPECT_EQ(config->GameADIDItems[0].Key, "");
  EXPECT_EQ(config->GameADIDItems[0].Value, "v");
  EXPECT_EQ(config->GameADIDItems[1].Key, "k");
  EXPECT_EQ(config->GameADIDItems[1].Value, "");
  EXPECT_EQ(config->GameADIDItems[2].Key, "a");
  EXPECT_EQ(config->GameADIDItems[2].Value, "b");
  EXPECT_TRUE(log.Contains("test: GameADIDItems: Key is not a text: 5"));
}

}  // namespace
