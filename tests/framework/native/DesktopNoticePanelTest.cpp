#include <gtest/gtest.h>

#include "framework/native/DesktopNoticePanel.h"
#include "platform/core/Scene.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Trace.h"
#include "support/EngineFixture.h"
#include "support/TraceWatch.h"

namespace {
class DesktopNoticePanelTest : public kztest::EngineTest {
 protected:
  DesktopNoticePanelTest() : EngineTest(KUZARO_SOURCE_ASSETS) {}
  void SetUp() override {
    EngineTest::SetUp();
    DesktopNoticePanel::InstallPresenters();
  }
  void TearDown() override {
    kz::DesktopNative::SetAlertPresenter(nullptr);
    kz::DesktopNative::SetSharePresenter(nullptr);
    EngineTest::TearDown();
  }
};
}  // namespace

TEST_F(DesktopNoticePanelTest, AnAlertOpensAPanelOverEverythingThatItsButtonCloses) {
  ASSERT_TRUE(kz::DesktopNative::PresentAlert("网络错误", "Please check the network."));
  auto* panel = kz::FindObjectOfType<DesktopNoticePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleText->text, "网络错误");
  EXPECT_EQ(panel->messageText->text, "Please check the network.");
  EXPECT_EQ(panel->gameObject()->scene(), kz::SceneManager::survivorsScene());
  panel->gameObject()->transform().Find("Frame/OK")->GetComponent<kz::Button>()->Click();
  kz::Engine::Tick();
  EXPECT_EQ(kz::FindObjectOfType<DesktopNoticePanel>(), nullptr);
}

TEST_F(DesktopNoticePanelTest, AShareShowsTheTextAndPictureAndIsTraced) {
  auto trace = std::make_unique<kztest::TraceWatch>();
  ASSERT_TRUE(kz::DesktopNative::PresentShare("/data/datas/screencapture.jpg", "每天早上"));
  const std::vector<std::string> shares = trace->Of("share");
  trace.reset();
  auto* panel = kz::FindObjectOfType<DesktopNoticePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->messageText->text.find("每天早上"), std::string::npos);
  EXPECT_NE(panel->messageText->text.find("/data/datas/screencapture.jpg"), std::string::npos);
  EXPECT_EQ(shares, (std::vector<std::string>{"/data/datas/screencapture.jpg 每天早上"}));
}
