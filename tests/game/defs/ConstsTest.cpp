/*
 * Checks the constants that are computed rather than fixed: store and web links, stage icons and
 * text ids. The links are put together at each call from the settings and the current platform, so
 * the tests change either one and read again without any reset in between. Icons and text ids are
 * lookups that must also answer values outside their range, with an empty path or nullopt.
 */
#include <gtest/gtest.h>

#include "game/defs/GameConsts.h"
#include "game/defs/LocalizeConsts.h"
#include "game/defs/StageImageConsts.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {
class GameConstsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings are shared by the whole process, so values left by an earlier test are cleared
    // before the known ones go in.
    Settings::Clear();
    Settings::Set("IOS_APPSTORE_APP_ID", "987654321");
    Settings::Set("BUNDLE_ID", "com.example.kuzaro");
    Settings::Set("STORE_HOST", "apps.example.com");
    Settings::Set("PUBLISHER_HOME_URL", "https://publisher.example.com/");
  }
  void TearDown() override {
    Settings::Clear();
    // The platform is process-wide too and would otherwise stay as the last test set it.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  }
};
}  // namespace

TEST_F(GameConstsTest, StoreLinksFollowThePlatformEachTimeTheyAreRead) {
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(GameConsts::GAME_INFO_URL(), "market://details?id=com.example.kuzaro");
  EXPECT_EQ(GameConsts::GAME_REVIEW_URL(), "market://details?id=com.example.kuzaro");
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(GameConsts::GAME_INFO_URL(), "itms-apps://apps.example.com/app/id987654321");
  EXPECT_EQ(GameConsts::GAME_REVIEW_URL(),
            "itms-apps://apps.example.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
            "?id=987654321&pageNumber=0&sortOrdering=2&mt=8");
  // The desktop platforms have no store link; both addresses fall back to the publisher's page.
  for (auto p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer}) {
    Application::SetPlatform(p);
    EXPECT_EQ(GameConsts::GAME_INFO_URL(), "https://publisher.example.com/");
    EXPECT_EQ(GameConsts::GAME_REVIEW_URL(), "https://publisher.example.com/");
  }
}

TEST_F(GameConstsTest, AnOverrideForOneRunWins) {
  // Replaces the value from SetUp. The link must pick it up as well, not just the direct read.
  Settings::Set("BUNDLE_ID", "com.example.other");
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(GameConsts::BUNDLE_ID(), "com.example.other");
  EXPECT_EQ(GameConsts::GAME_INFO_URL(), "market://details?id=com.example.other");
}

TEST_F(GameConstsTest, PrivacyPageAndOtherGameLinks) {
  Settings::Set("PRIVACY_HOST", "privacy.example.com");
  Settings::Set("OTHER_GAME_PACKAGE_ID", "com.example.pellino");
  // The setting holds a bare host, so the scheme is put in front and the page's path behind.
  EXPECT_EQ(GameConsts::PrivacyPolicyUrl(), "https://privacy.example.com/static/PrivacyPolicy.html");
  Settings::Set("PRIVACY_HOST", "http://127.0.0.1:8080");  // a host with its scheme keeps it
  EXPECT_EQ(GameConsts::PrivacyPolicyUrl(), "http://127.0.0.1:8080/static/PrivacyPolicy.html");
  EXPECT_EQ(GameConsts::OtherGameUrl(), "market://details?id=com.example.pellino");
}

TEST_F(GameConstsTest, AMissingSettingIsLogged) {
  kztest::LogCapture log;
  Settings::Clear();
  Application::SetPlatform(RuntimePlatform::Android);
  // A missing id does not stop the link from being built; it ends after "id=" and the log names
  // the setting.
  EXPECT_EQ(GameConsts::GAME_INFO_URL(), "market://details?id=");
  EXPECT_TRUE(log.Contains("GameConsts: the setting BUNDLE_ID is not set"));
}

TEST(StageImageConstsTest, IconsByZeroBasedStageIndex) {
  EXPECT_EQ(StageImageConsts::idNames.size(), 20u);
  EXPECT_EQ(StageImageConsts::GetStageImagePath(0), "Sprite/ItemImage/item_26");
  // The index is the stage number minus 1, so 10 is stage 11. Icons may repeat: stage 18 (index
  // 17) shares this one.
  EXPECT_EQ(StageImageConsts::GetStageImagePath(10), "Sprite/ItemImage/item_66");
  EXPECT_EQ(StageImageConsts::GetStageImagePath(17), "Sprite/ItemImage/item_66");
  EXPECT_EQ(StageImageConsts::GetStageImagePath(19), "Sprite/ItemImage/item_86");
  // Capturing starts after the valid lookups, so the line found below stems from the two failing
  // ones.
  kztest::LogCapture log;
  // 20 is the first index past the 20 stages and -1 the last before them, so both edges are
  // covered.
  EXPECT_EQ(StageImageConsts::GetStageImagePath(20), "");
  EXPECT_EQ(StageImageConsts::GetStageImagePath(-1), "");
  EXPECT_TRUE(log.Contains("no stage icon for index 20"));
}

TEST(LocalizeTextConstsTest, EnumerationValuesSelectTheirIds) {
  EXPECT_EQ(LocalizeTextConsts::TextId(LocalizeTextEnums::startText), "START_TEXT");
  EXPECT_EQ(LocalizeTextConsts::TextId(LocalizeTextEnums::commonItemLockText), "COMMPN_ITEM_LOCK_TEXT");
  EXPECT_EQ(LocalizeTextConsts::TextId(LocalizeTextEnums::adwErrorText), "COMMON_ADW_ERROR_TEXT");
  // The numeric value is pinned because the enumeration has a gap: adwErrorText is 8 and 7 selects
  // nothing.
  EXPECT_EQ(static_cast<int>(LocalizeTextEnums::adwErrorText), 8);
  EXPECT_EQ(LocalizeTextConsts::TextId(static_cast<LocalizeTextEnums>(7)), std::nullopt);
  EXPECT_EQ(LocalizeTextConsts::TextId(static_cast<LocalizeTextEnums>(42)), std::nullopt);
}
