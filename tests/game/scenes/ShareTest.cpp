// Share from the stage list and the ending: the fixed title and message, and the game's share
// picture, or a capture of the screen when the picture is missing.
#include <gtest/gtest.h>

#include "game/scenes/TwitterController.h"
#include "platform/device/JavaBridge.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
// Replaces the three desktop hooks with recorders for as long as it lives. It has to exist before
// OpenLink is called.
struct ShareHooks {
  ShareHooks() {
    // Keeps the file name and reports success without encoding anything.
    DesktopNative::SetPictureEncoder([this](const std::string& file, int, int, const std::string&) {
      encoded.push_back(file);
      return true;
    });
    DesktopNative::SetScreenCapturer([this](const std::string&) {
      ++captures;
      return true;
    });
    DesktopNative::SetSharePresenter([this](const std::string&, const std::string& text) { shared.push_back(text); });
  }
  // The hooks hold this object's address, so they must be removed before it goes away; a later
  // share would otherwise write into a dead object.
  ~ShareHooks() {
    DesktopNative::SetPictureEncoder(nullptr);
    DesktopNative::SetScreenCapturer(nullptr);
    DesktopNative::SetSharePresenter(nullptr);
  }
  std::vector<std::string> encoded;
  int captures = 0;
  std::vector<std::string> shared;
};

class ShareTest : public shelltest::ShellTest {
 protected:
  using ShellTest::ShellTest;
};
// Runs on the fixtures' content, which has no share picture, so the capture path is taken.
class ShareWithoutPictureTest : public shelltest::ShellTest {
 protected:
  ShareWithoutPictureTest() : ShellTest(shelltest::Fixtures()) {}
};
}  // namespace

TEST_F(ShareTest, SharesTheFixedTextsWithTheSharePicture) {
  ShareHooks hooks;
  TwitterController::OpenLink();
  // Gives the share a second of game time to reach the presenter before the recorders are read.
  Engine::RunSeconds(1);
  ASSERT_EQ(hooks.encoded.size(), 1u);
  EXPECT_NE(hooks.encoded[0].find("screenshare"), std::string::npos) << hooks.encoded[0];
  // The two sources exclude each other: one encoded picture means no capture, and the test below
  // expects the reverse.
  EXPECT_EQ(hooks.captures, 0);
  ASSERT_EQ(hooks.shared.size(), 1u);
  // Title and message are both looked for inside the one shared text, so what surrounds them is
  // left open.
  EXPECT_NE(hooks.shared[0].find("每天早上Kuzaro都会来接我"), std::string::npos) << hooks.shared[0];
  EXPECT_NE(hooks.shared[0].find("每天早上都会来接你的Kuzaro，击退他吧！ "), std::string::npos) << hooks.shared[0];
}

TEST_F(ShareWithoutPictureTest, WithoutThePictureSharesACaptureOfTheScreen) {
  ShareHooks hooks;
  TwitterController::OpenLink();
  Engine::RunSeconds(1);
  EXPECT_TRUE(hooks.encoded.empty());
  EXPECT_EQ(hooks.captures, 1);
  ASSERT_EQ(hooks.shared.size(), 1u);
  EXPECT_NE(hooks.shared[0].find("每天早上Kuzaro都会来接我"), std::string::npos) << hooks.shared[0];
}
