// The sponsored panel our ad layers show: countdown, close button, click, language.
#include "services/ads/plugins/SponsoredAdPanel.h"

#include "platform/ui/Keyboard.h"
#include "services/ads/AdTestSupport.h"

using namespace svctest;

namespace {

// Opens the sponsored panel with its three callbacks, ended, clicked and closed in that order,
// then moves engine time on and checks which of them fired. One ad plays at a time, so a second
// open during the first is refused. The countdown decides when the close button and Escape start
// to work; closing reports at once, but the panel object is gone only after the next tick. The
// second fixture takes away the panel's template and expects the same callbacks from an ad nobody
// sees.
class SponsoredAdPanelTest : public AdTest {};

TEST_F(SponsoredAdPanelTest, CloseComesOnlyAfterTheCountdown) {
  int ended = 0, clicked = 0, closed = 0;
  SponsoredAdPanel* panel = SponsoredAdPanel::Open(
      "test", SponsoredAdPanel::Kind::Video, 3, false,
      {[&] { ++ended; }, [&] { ++clicked; }, [&] { ++closed; }});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SponsoredAdPanel::Current(), panel);
  EXPECT_EQ(panel->countDownText->text, "3");
  EXPECT_FALSE(panel->closeButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->videoIcon->activeSelf());
  EXPECT_FALSE(SponsoredAdPanel::Open("again", SponsoredAdPanel::Kind::Video, 3, false, {}));

  // The label rounds up: 1.5 of 3 seconds leaves 1.5, shown as 2.
  kz::Engine::RunSeconds(1.5);
  EXPECT_EQ(panel->countDownText->text, "2");
  // Calling the handler directly bypasses the hidden button, so the panel itself has to refuse an
  // early close. A click on the ad counts even now.
  panel->OnClickClose();
  panel->OnClickAd();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(clicked, 1);

  // In all 3.1 seconds have run, just past the 3 of the countdown.
  kz::Engine::RunSeconds(1.6);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(panel->closeButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->countDown->activeSelf());
  panel->closeButton->Click();
  panel->OnClickClose();  // a second tap in the same frame
  EXPECT_EQ(closed, 1);
  kz::Engine::Tick();
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
  EXPECT_EQ(kz::Find("SponsoredPanel"), nullptr);
  EXPECT_EQ(ended, 1);
}

TEST_F(SponsoredAdPanelTest, EscapeClosesItOnlyOnceTheCloseButtonShows) {
  int closed = 0;
  ASSERT_NE(SponsoredAdPanel::Open("test", SponsoredAdPanel::Kind::Video, 1, false, {{}, {}, [&] { ++closed; }}),
            nullptr);
  kz::Keyboard::Press(kz::Key::Escape);
  kz::Engine::Tick();
  EXPECT_EQ(closed, 0);
  kz::Engine::RunSeconds(1.1);
  kz::Keyboard::Press(kz::Key::Escape);
  kz::Engine::Tick();
  EXPECT_EQ(closed, 1);
}

TEST_F(SponsoredAdPanelTest, AutoCloseSettingClosesItWhenTheCountdownEnds) {
  kz::Settings::Set("AD_SIM_AUTO_CLOSE", "true");
  kz::Settings::Set("AD_SIM_INST_SECONDS", "2");
  int closed = 0;
  ASSERT_TRUE(SponsoredAdPanel::Present("test", SponsoredAdPanel::Kind::Interstitial, {{}, {}, [&] { ++closed; }}));
  ASSERT_NE(SponsoredAdPanel::Current(), nullptr);
  EXPECT_FALSE(SponsoredAdPanel::Current()->videoIcon->activeSelf());
  // 1.9 seconds stay short of the 2 set above and the next 0.2 pass them, which pins the close to
  // the countdown's end.
  kz::Engine::RunSeconds(1.9);
  EXPECT_EQ(closed, 0);
  kz::Engine::RunSeconds(0.2);
  EXPECT_EQ(closed, 1);
}

TEST_F(SponsoredAdPanelTest, GameTimeStoppedDoesNotStopTheAd) {
  int ended = 0;
  ASSERT_TRUE(SponsoredAdPanel::Open("test", SponsoredAdPanel::Kind::Video, 1, false, {[&] { ++ended; }, {}, {}}));
  kz::Time::SetTimeScale(0);
  kz::Engine::RunSeconds(1.2);
  kz::Time::SetTimeScale(1);
  EXPECT_EQ(ended, 1);
}

TEST_F(SponsoredAdPanelTest, LabelAndLineFollowTheDeviceLanguage) {
  // Chinese tags split by script or region, with "_" read like "-"; plain "zh" counts as
  // simplified, and a language without its own folder, such as "fr", gets "En".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ja", "Ja"}, {"ja-JP", "Ja"}, {"en", "En"}, {"fr", "En"}, {"zh", "ZhCN"}, {"zh-Hans", "ZhCN"},
      {"zh-Hant", "ZhTW"}, {"zh_TW", "ZhTW"}, {"zh-HK", "ZhTW"}};
  for (const auto& [tag, folder] : cases) EXPECT_EQ(SponsoredAdPanel::LanguageFolder(tag), folder) << tag;
  kz::Application::SetSystemLanguage("ja");
  SponsoredAdPanel* panel = SponsoredAdPanel::Open("test", SponsoredAdPanel::Kind::Video, 1, false, {});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sponsoredLabel->sprite->path, "Sprite/Localize/Ja/label_sponsored");
  EXPECT_EQ(panel->subtitleText->text, SponsoredAdPanel::Subtitle("Ja"));
}

class SponsoredAdPanelNoTemplateTest : public AdTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the folder is already in place
  // when the set-up runs.
  SponsoredAdPanelNoTemplateTest() {
    kz::Application::SetAssetsPath(std::string(KUZARO_TEST_FIXTURES) + "/services/ads/noconfig");
  }
};

TEST_F(SponsoredAdPanelNoTemplateTest, WithoutTheTemplateTheAdPlaysUnseen) {
  int ended = 0, closed = 0;
  ASSERT_TRUE(SponsoredAdPanel::Present("test", SponsoredAdPanel::Kind::Video, {[&] { ++ended; }, {}, [&] { ++closed; }}));
  EXPECT_EQ(SponsoredAdPanel::Current(), nullptr);
  // The unseen ad still holds the single place although Current() is null; the place is free again
  // once its closed callback has run.
  EXPECT_FALSE(SponsoredAdPanel::Present("test", SponsoredAdPanel::Kind::Video, {}));
  kz::Engine::RunSeconds(5.1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(SponsoredAdPanel::Present("test", SponsoredAdPanel::Kind::Video, {}));
}

}  // namespace
