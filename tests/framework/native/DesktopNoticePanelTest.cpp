/*
 * Opens the desktop notice panel through the alert and share presenters and checks what the player
 * would see. An alert fills the title and message. A share adds the text, the folder and file name
 * of the picture, and a thumbnail when the picture can be loaded, and it also leaves a trace
 * record. The path test at the end checks how a folder is shortened for display, working on plain
 * strings without the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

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
    // Installed after the engine is up, because a presented notice creates its panel in the
    // running scene system.
    DesktopNoticePanel::InstallPresenters();
  }
  void TearDown() override {
    // The presenters are global and would otherwise try to build panels in later tests that expect
    // none.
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
  // The panel lives in the survivors scene and not in the loaded one, so a scene change does not
  // take it away before it is read.
  EXPECT_EQ(panel->gameObject()->scene(), kz::SceneManager::survivorsScene());
  panel->gameObject()->transform().Find("Frame/OK")->GetComponent<kz::Button>()->Click();
  // The click only requests the removal. The panel is gone once the frame has run.
  kz::Engine::Tick();
  EXPECT_EQ(kz::FindObjectOfType<DesktopNoticePanel>(), nullptr);
}

TEST_F(DesktopNoticePanelTest, AShareShowsTheTextAndPictureAndIsTraced) {
  auto trace = std::make_unique<kztest::TraceWatch>();
  ASSERT_TRUE(kz::DesktopNative::PresentShare("/data/datas/screencapture.jpg", "每天早上"));
  // The records are copied out before the watch is ended on the next line.
  const std::vector<std::string> shares = trace->Of("share");
  trace.reset();
  auto* panel = kz::FindObjectOfType<DesktopNoticePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->messageText->text.find("每天早上"), std::string::npos);
  // The path is split so that it fits the panel: the folder with its slash on one line, then "as"
  // and the file name on the next.
  EXPECT_NE(panel->messageText->text.find("/data/datas/\nas screencapture.jpg"), std::string::npos);
  EXPECT_EQ(shares, (std::vector<std::string>{"/data/datas/screencapture.jpg 每天早上"}));
}

TEST_F(DesktopNoticePanelTest, AShareOfAPictureShowsItsThumbnailAndWhereItWasSavedInShort) {
  const std::string picture = std::string(KUZARO_TEST_FIXTURES) + "/services/houseads/panel/pic.png";
  ASSERT_TRUE(kz::DesktopNative::PresentShare(picture, "Escaped!"));
  auto* panel = kz::FindObjectOfType<DesktopNoticePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->pictureImage);
  EXPECT_TRUE(panel->pictureImage->gameObject()->activeSelf());
  ASSERT_TRUE(panel->pictureImage->texture);
  EXPECT_EQ(panel->pictureImage->texture->file, picture);
  // The thumbnail keeps the picture's shape inside its frame.
  const kz::Vector2 size = panel->pictureImage->transform().sizeDelta;
  const auto& t = *panel->pictureImage->texture;
  EXPECT_NEAR(size.x / size.y, float(t.width) / float(t.height), 0.01f);
  // Together with the ratio above, these limits mean that the side reaching its limit first
  // decides the size. A 640 by 960 picture could be at most 160 by 240.
  EXPECT_LE(size.x, 420.f);
  EXPECT_LE(size.y, 240.f);
  EXPECT_NE(panel->messageText->text.find("Escaped!"), std::string::npos);
  EXPECT_NE(panel->messageText->text.find(DesktopNoticePanel::ShortFolder(picture)), std::string::npos);
  EXPECT_NE(panel->messageText->text.find("as pic.png"), std::string::npos);
}

TEST(DesktopNoticePanelPaths, AFolderFitsOneLineOfThePanel) {
  const char* home = std::getenv("HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // that pointer is only tested for null.
  const std::string saved = home ? home : "";
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/home/player/a.jpg"), "~");
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/home/player/.local/share/kuzaro/datas/screencapture.jpg"),
            "~/.local/share/kuzaro/datas");
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/tmp/x.jpg"), "/tmp");
  // The home folder must match as a whole path component. "/home/player.other" merely begins with
  // the same letters and is not shortened to "~".
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/home/player.other/x.jpg"), "/home/player.other");
  // A folder that is too long loses whole components from the front, here
  // "/var/lib/some/very/long", so the end nearest the file stays readable.
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/var/lib/some/very/long/place/of/the/game/kuzaro/datas/s.jpg"),
            "\u2026/place/of/the/game/kuzaro/datas");
  // A single component has nothing in front of it to drop, so it is shown in full even though it
  // is too long for the line.
  EXPECT_EQ(DesktopNoticePanel::ShortFolder("/a-folder-name-that-is-longer-than-one-line-of-the-panel/s.jpg"),
            "/a-folder-name-that-is-longer-than-one-line-of-the-panel");
  // HOME is shared by the whole process, so it is put back, or removed again if it was not set
  // before.
  if (home) ::setenv("HOME", saved.c_str(), 1);
  else ::unsetenv("HOME");
}
