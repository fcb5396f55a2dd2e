/*
 * Tests the native helpers on the desktop, where calls go through the Java bridge to a class
 * registered by CVCoreUtilsDesktop, and from there to replaceable presenters and a clipboard
 * writer. It covers sharing, alerts, packaged files, device facts, and what callers get when the
 * class or a method is absent. Hashing, Base64 with a choice of encoding, and the XOR coder are
 * checked without the fixture. The registered class, the presenters and the assets path are
 * global, so the fixture puts them back after each test.
 */
#include "framework/native/CVCoreUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/FrameworkTestSupport.h"
#include "framework/native/CVCoreUtilsDesktop.h"
#include "platform/device/Application.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/Settings.h"
#include "support/EngineFixture.h"

namespace {

class CVCoreUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAssets_ = kz::Application::assetsPath();
    kz::Application::SetAssetsPath(std::string(KUZARO_TEST_FIXTURES) + "/framework/assets");
    CVCoreUtilsDesktop::Register();
  }
  void TearDown() override {
    kz::Application::SetAssetsPath(previousAssets_);
    // Some tests unregister the class or replace it with a partial one, so it is registered again
    // for whatever runs next.
    CVCoreUtilsDesktop::Register();
    CVCoreUtilsDesktop::SetMachineIdFile("");
    // The callbacks hold references to locals of the finished test and must not stay installed.
    kz::DesktopNative::SetAlertPresenter(nullptr);
    kz::DesktopNative::SetClipboardWriter(nullptr);
    kz::DesktopNative::SetSharePresenter(nullptr);
  }
  kztest::LogCapture log;
  std::string previousAssets_;
};

TEST_F(CVCoreUtilsTest, ShareTextWithAndWithoutATitle) {
  EXPECT_EQ(CVCoreUtils::ShareText("", "Escaped!", "https://example.test/k"), "Escaped! https://example.test/k");
  // The title line appears only when there is a title. The space between text and link is kept
  // even when the link is empty, hence the trailing blank.
  EXPECT_EQ(CVCoreUtils::ShareText("Kuzaro", "Escaped!", ""), "【Kuzaro】\nEscaped! ");
}

TEST_F(CVCoreUtilsTest, SocialShareCopiesTheTextAndShowsThePictureAndText) {
  std::string copied, shownPath, shownText;
  // Returning true reports that the text was taken. That is why the "no clipboard" line checked
  // below must be missing.
  kz::DesktopNative::SetClipboardWriter([&](const std::string& t) {
    copied = t;
    return true;
  });
  kz::DesktopNative::SetSharePresenter([&](const std::string& p, const std::string& t) {
    shownPath = p;
    shownText = t;
  });
  CVCoreUtils::SocialShare("T", "D", "U", "/data/datas/screencapture.jpg");
  EXPECT_EQ(copied, "【T】\nD U");
  EXPECT_EQ(shownText, "【T】\nD U");
  EXPECT_EQ(shownPath, "/data/datas/screencapture.jpg");
  EXPECT_TRUE(log.Contains("/data/datas/screencapture.jpg"));
  EXPECT_FALSE(log.Contains("no clipboard"));
}

TEST_F(CVCoreUtilsTest, SocialShareWithoutAClipboardSaysSo) {
  CVCoreUtils::SocialShare("", "D", "U", "p.jpg");
  // No writer is installed, so the share text goes to the log, where it can still be found.
  EXPECT_TRUE(log.Contains("no clipboard"));
  EXPECT_TRUE(log.Contains("D U"));
}

TEST_F(CVCoreUtilsTest, AlertGoesToThePresenterAndTheLog) {
  std::string title, message;
  kz::DesktopNative::SetAlertPresenter([&](const std::string& t, const std::string& m) {
    title = t;
    message = m;
  });
  CVCoreUtils::ShowAlertDialog("Oops", "No video now");
  EXPECT_EQ(title, "Oops");
  EXPECT_EQ(message, "No video now");
  EXPECT_TRUE(log.Contains("[Oops]No video now"));
}

TEST_F(CVCoreUtilsTest, InTheEditorTheAlertIsOnlyAWarningAndNoJavaCall) {
  bool presented = false;
  kz::DesktopNative::SetAlertPresenter([&](const std::string&, const std::string&) { presented = true; });
  kz::Settings::Set("EDITOR_MODE", "true");
  CVCoreUtils::ShowAlertDialog("Oops", "No video now");
  // The setting is global and TearDown does not reset it, so it is cleared as soon as the call has
  // been made.
  kz::Settings::Clear();
  EXPECT_FALSE(presented);
  EXPECT_TRUE(log.Contains("[Oops]No video now"));
}

TEST_F(CVCoreUtilsTest, ReadsPackagedFilesAndRefusesPathsOutOfTheAssets) {
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("lentro_game_ad.json"), "{\"IsShowable\": false}\n");
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("Config/nested.txt"), "nested text\n");
  // A path may contain ".." as long as it stays under the assets root on the way: here it steps
  // out of Config and back in.
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("Config/../Config/nested.txt"), "nested text\n");
  // A root with a trailing slash must pass the same containment check as one without.
  kz::Application::SetAssetsPath(std::string(KUZARO_TEST_FIXTURES) + "/framework/assets/");
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("Config/nested.txt"), "nested text\n");
  for (const char* bad : {"missing.json", "", "Config", "../framework/assets/lentro_game_ad.json", "/etc/hostname",
                          "Config/../../assets/lentro_game_ad.json"})
    EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets(bad), "") << bad;
}

TEST_F(CVCoreUtilsTest, ALinkInsideTheAssetsCannotLeadOutOfThem) {
  fwtest::ScratchDir dir;
  std::filesystem::create_directory(dir.File("assets"));
  fwtest::WriteText(dir.File("secret.txt"), "secret");
  fwtest::WriteText(dir.File("assets/ok.txt"), "ok");
  // The link's own path lies inside the assets and only its target is outside, so a check on the
  // path text alone would let it through. The links have to be resolved before comparing with the
  // root.
  std::filesystem::create_symlink(dir.File("secret.txt"), dir.File("assets/link.txt"));
  kz::Application::SetAssetsPath(dir.File("assets"));
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("ok.txt"), "ok");
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("link.txt"), "");
  EXPECT_TRUE(log.Contains("refused asset path"));
}

TEST_F(CVCoreUtilsTest, DeviceFactsComeFromTheBuildAndTheMachine) {
  fwtest::ScratchDir dir;
  fwtest::WriteText(dir.File("machine-id"), "0123456789abcdef0123456789abcdef\n");
  CVCoreUtilsDesktop::SetMachineIdFile(dir.File("machine-id"));
  const std::string id = CVCoreUtils::GetDeviceCRC();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The first half of the machine id is searched for, so even a shortened copy of it in the result
  // would fail.
  EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);  // not the raw machine id
  EXPECT_EQ(CVCoreUtils::GetDeviceCRC(), id);  // stable
  // The file is rewritten under the same name, so the id has to be derived from its present
  // content and not from a value kept from the first call.
  fwtest::WriteText(dir.File("machine-id"), "another machine\n");
  EXPECT_NE(CVCoreUtils::GetDeviceCRC(), id);

  EXPECT_EQ(CVCoreUtils::GetAppName(), kz::Application::productName());
  EXPECT_EQ(CVCoreUtils::GetAppVersion(), kz::Application::version());
  EXPECT_EQ(CVCoreUtils::IsDebugVersion(), kz::Application::isDebugBuild());
  EXPECT_EQ(CVCoreUtils::DecodeBase64(CVCoreUtils::EncodeBase64("héllo")), "héllo");
  EXPECT_EQ(CVCoreUtils::EncodeBase64("abc"), "YWJj");
}

TEST_F(CVCoreUtilsTest, NoMachineIdReadsAsUnknown) {
  CVCoreUtilsDesktop::SetMachineIdFile("/nonexistent/machine-id");
  EXPECT_EQ(CVCoreUtils::GetDeviceCRC(), "unknown");
}

TEST_F(CVCoreUtilsTest, WithoutTheJavaClassEveryCallFallsBack) {
  // With the class gone every bridge call fails. The getters catch that, log it and return
  // "unknown", empty text or false, and the alert swallows it, but SocialShare lets the
  // JavaException reach its caller.
  kz::JavaBridge::UnregisterClass(CVCoreUtils::JAVA_CLASS);
  EXPECT_EQ(CVCoreUtils::ReadTextFileFromAssets("lentro_game_ad.json"), "");
  EXPECT_EQ(CVCoreUtils::EncodeBase64("abc"), "");
  EXPECT_EQ(CVCoreUtils::DecodeBase64("YWJj"), "");
  EXPECT_EQ(CVCoreUtils::GetDeviceCRC(), "unknown");
  EXPECT_EQ(CVCoreUtils::GetAppName(), "unknown");
  EXPECT_EQ(CVCoreUtils::GetAppVersion(), "unknown");
  EXPECT_FALSE(CVCoreUtils::IsDebugVersion());
  EXPECT_NO_THROW(CVCoreUtils::ShowAlertDialog("t", "d"));
  EXPECT_THROW(CVCoreUtils::SocialShare("t", "d", "u", "p"), kz::JavaException);
  EXPECT_TRUE(log.Contains("ClassNotFoundException"));
}

TEST_F(CVCoreUtilsTest, AMissingMethodOrBadResultFallsBackToo) {
  kz::JavaClassDefinition partial;
  // This gives two different failures: getAppName exists but returns a number, which is a
  // ClassCastException, while getAppVersion is not defined at all, which is a NoSuchMethodError.
  // Both end in the same fallback.
  partial.staticMethods["getAppName"] = [](const kz::JavaArgs&) { return kz::JavaValue(42); };  // not a string
  kz::JavaBridge::RegisterClass(CVCoreUtils::JAVA_CLASS, partial);
  EXPECT_EQ(CVCoreUtils::GetAppName(), "unknown");
  EXPECT_EQ(CVCoreUtils::GetAppVersion(), "unknown");
  EXPECT_TRUE(log.Contains("NoSuchMethodError"));
  EXPECT_TRUE(log.Contains("ClassCastException"));
}

// This path reports malformed input as empty text, unlike Encrypter::Base64Decode, which throws
// std::invalid_argument.
TEST_F(CVCoreUtilsTest, DecodeBase64OfMalformedTextIsEmpty) { EXPECT_EQ(CVCoreUtils::DecodeBase64("@@@"), ""); }

TEST(CVCoreUtilsHashTest, Md5IsLowerCaseHexOfTheUtf8Bytes) {
  EXPECT_EQ(CVCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CVCoreUtils::GetMD5Hash("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // Three characters make nine UTF-8 bytes, but the digest is 128 bits whatever the input, so it
  // is still 32 hex digits.
  EXPECT_EQ(CVCoreUtils::GetMD5Hash("クザロ").size(), 32u);
  EXPECT_NE(CVCoreUtils::GetMD5Hash("クザロ"), CVCoreUtils::GetMD5Hash("くざろ"));
}

TEST(EncrypterTest, Base64InEachEncoding) {
  using E = CVCoreUtils::Encrypter;
  EXPECT_EQ(E::Base64Encode("hello"), "aGVsbG8=");
  EXPECT_EQ(E::Base64Encode("é"), "w6k=");
  // Unicode here means UTF-16 with the low byte first: "hi" becomes 68 00 69 00, and those four
  // bytes encode to aABpAA==.
  EXPECT_EQ(E::Base64Encode(TextEncoding::Unicode, "hi"), "aABpAA==");
  EXPECT_EQ(E::Base64Decode(TextEncoding::Unicode, "aABpAA=="), "hi");
  EXPECT_EQ(E::Base64Decode("w6k="), "é");
  EXPECT_EQ(E::Base64Decode(E::Base64Encode("日本語")), "日本語");
  // Text the encoding cannot express is handed back unchanged.
  EXPECT_EQ(E::Base64Encode(TextEncoding::ASCII, "é"), "é");
  // A lone 0xFF byte is not valid UTF-8, so the input comes back as it was instead of being
  // encoded.
  EXPECT_EQ(E::Base64Encode("\xff"), "\xff");
  EXPECT_EQ(E::Base64Decode("/w=="), "/w==");  // 0xFF is not UTF-8
  // Text that is not Base64 at all throws, whereas valid Base64 whose bytes do not fit the
  // encoding is handed back. "abc" fails because its length is not a multiple of four.
  EXPECT_THROW(E::Base64Decode("not base64!"), std::invalid_argument);
  EXPECT_THROW(E::Base64Decode("abc"), std::invalid_argument);
}

TEST(EncrypterTest, XorTwiceGivesTheBytesBack) {
  using E = CVCoreUtils::Encrypter;
  const std::vector<std::uint8_t> original{1, 2, 3, 250, 0, 77, 9};
  const std::vector<std::uint8_t> key{0x5A, 0xC3, 0x10};
  auto bytes = original;
  E::Encode(bytes, key);
  EXPECT_NE(bytes, original);
  EXPECT_EQ(bytes[0], 1 ^ 0x5A);
  // The key has three bytes and repeats, so index 3 uses key[0] again: 250 ^ 0x5A = 160.
  EXPECT_EQ(bytes[3], 250 ^ 0x5A);
  E::Decode(bytes, key);
  EXPECT_EQ(bytes, original);
  // An empty key leaves the bytes alone. The key index wraps at the key's length, so a length of 0
  // needs its own case.
  E::Encode(bytes, {});
  EXPECT_EQ(bytes, original);
}

}  // namespace
