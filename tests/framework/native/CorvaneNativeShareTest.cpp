/*
 * Follows a share from the request to the share sheet. A picture is written to the screenshot
 * path, either captured from the screen at the end of the frame or encoded from a given texture,
 * and half a second later the sheet is opened with that path and the composed text. Fake capture,
 * encode and share callbacks record their calls and the engine time, and the tests advance the
 * frames by hand. The editor setting and a failed write are the two cases in which no sheet opens.
 */
#include "framework/native/CorvaneNativeShare.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/FrameworkTestSupport.h"
#include "framework/native/CVCoreUtilsDesktop.h"
#include "platform/core/Engine.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/Settings.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

class CorvaneNativeShareTest : public kztest::EngineTest {
 protected:
  CorvaneNativeShareTest() : kztest::EngineTest("framework/assets") {}
  void SetUp() override {
    kztest::EngineTest::SetUp();
    CVCoreUtilsDesktop::Register();
    kz::DesktopNative::SetScreenCapturer([this](const std::string& path) {
      captured.push_back(path);
      capturedAt = kz::Time::time();
      // The fake really writes the file, so its content shows which of the two ways produced the
      // picture.
      fwtest::WriteText(path, "screen jpeg");
      return true;
    });
    kz::DesktopNative::SetPictureEncoder([this](const std::string& file, int w, int h, const std::string& path) {
      encoded.push_back(file + " " + std::to_string(w) + "x" + std::to_string(h));
      fwtest::WriteText(path, "picture jpeg");
      return true;
    });
    kz::DesktopNative::SetSharePresenter([this](const std::string& path, const std::string& text) {
      shared.push_back(path + " | " + text);
      sharedAt = kz::Time::time();
    });
  }
  void TearDown() override {
    // The callbacks capture the fixture, so they are removed before it is torn down.
    kz::DesktopNative::SetScreenCapturer(nullptr);
    kz::DesktopNative::SetPictureEncoder(nullptr);
    kz::DesktopNative::SetSharePresenter(nullptr);
    kztest::EngineTest::TearDown();
  }
  fwtest::ScratchDataDir data;
  std::vector<std::string> captured, encoded, shared;
  // Negative means not called yet, as engine time starts at zero or above.
  double capturedAt = -1, sharedAt = -1;
};

TEST_F(CorvaneNativeShareTest, AScreenShotIsWrittenThenSharedHalfASecondLater) {
  const std::string path = data.path() + "/datas/screencapture.jpg";
  EXPECT_EQ(CorvaneNativeShare::ScreenshotPath(), path);
  CorvaneNativeShare::Instance()->ShareTexture("Title", "Desc", "", nullptr);  // no picture: the screen
  EXPECT_TRUE(log.Contains("create temp screenshot directory"));
  EXPECT_TRUE(std::filesystem::is_directory(data.path() + "/datas"));
  EXPECT_TRUE(captured.empty());  // waits for the end of the frame
  kz::Engine::Tick();
  EXPECT_EQ(captured, std::vector<std::string>{path});
  EXPECT_EQ(fwtest::ReadText(path), "screen jpeg");
  // The wait ends somewhere between 20 and 40 frames after the capture, so the first check proves
  // the delay and the second that the share does arrive.
  kz::Engine::RunFrames(20);
  EXPECT_TRUE(shared.empty());
  kz::Engine::RunFrames(20);
  ASSERT_EQ(shared, std::vector<std::string>{path + " | 【Title】\nDesc "});
  EXPECT_GE(sharedAt - capturedAt, 0.5);
  // The wait is only noticed on a frame, so a few frames of lateness are allowed on top of the
  // half second.
  EXPECT_LT(sharedAt - capturedAt, 0.5 + 3 * kz::Engine::kFixedDelta);
  EXPECT_TRUE(encoded.empty());
}

TEST_F(CorvaneNativeShareTest, InTheEditorTheShareOpensNothing) {
  kz::Settings::Set("EDITOR_MODE", "true");
  // Share opens the sheet directly, with no picture to write and no wait, so the result can be
  // checked without running frames.
  CorvaneNativeShare::Instance()->Share("Title", "Desc", "", data.path() + "/datas/screencapture.jpg");
  kz::Settings::Clear();
  EXPECT_TRUE(shared.empty());
}

TEST_F(CorvaneNativeShareTest, AGivenPictureIsEncodedInsteadOfCapturingAndTheDirectoryIsReused) {
  // The directory exists beforehand, so the message about creating it must not appear.
  std::filesystem::create_directories(data.path() + "/datas");
  auto picture = std::make_shared<kz::Texture2D>();
  // No pixels are loaded. The encoder is handed the file name and the size, which is all the fake
  // records.
  picture->file = "/assets/screenshare.png";
  picture->width = 640;
  picture->height = 960;
  CorvaneNativeShare::Instance()->ShareTexture("", "Escaped!", "https://example.test", picture);
  kz::Engine::RunFrames(40);
  EXPECT_FALSE(log.Contains("create temp screenshot directory"));
  EXPECT_TRUE(captured.empty());
  EXPECT_EQ(encoded, std::vector<std::string>{"/assets/screenshare.png 640x960"});
  EXPECT_EQ(shared, std::vector<std::string>{CorvaneNativeShare::ScreenshotPath() + " | Escaped! https://example.test"});
}

TEST_F(CorvaneNativeShareTest, APictureThatCannotBeWrittenEndsTheShareBeforeTheSheet) {
  kz::DesktopNative::SetScreenCapturer(nullptr);
  CorvaneNativeShare::Instance()->ShareScreenShot("t", "d", "u");
  // This runs well past the half second, so an empty list means the share was given up and is not
  // merely late.
  kz::Engine::RunFrames(60);
  EXPECT_TRUE(shared.empty());
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
