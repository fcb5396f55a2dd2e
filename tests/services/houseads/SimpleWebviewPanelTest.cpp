// The recommendation panel over real HTTP to tools/houseads_server.py on loopback. Game time
// is driven frame by frame; between frames the test waits (unmeasured) for the replies.
#include "services/houseads/SimpleWebview.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/anim/Animator.h"
#include "platform/backends/common/Pictures.h"
#include "platform/core/PictureDecoder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Keyboard.h"
#include "services/houseads/GViewButton.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/houseads/WebTexture.h"
#include "services/ServicesTestSupport.h"
#include "HouseAdsTestSupport.h"

using houseads_test::HouseAdsServer;
using houseads_test::WaitForPending;

namespace {

// Runs the recommendation panel from opening to closing: Open sets the host and counts close
// callbacks, the list reply shows the panel, and picture replies add its buttons. DeliverNextReply
// waits for the HTTP thread and then ticks once, so replies reach the panel on a frame the test
// controls. Other tests cover the ways a panel closes early, before a request or on a reply it
// cannot use. The last ones check the texts, link filter and picture headers without opening a
// panel.
class SimpleWebviewPanelTest : public svctest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  }
  // House-ads HTTP is shut down first, while the engine state of the base fixture still stands.
  void TearDown() override {
    LentroAdAdc::Shutdown();
    ServicesTest::TearDown();
  }

  void Open(const std::string& host) {
    kz::Settings::Set(LentroAdAdc::kHostSetting, host);
    SimpleWebview::ShowWebviewInformation("com.derovurer.kuzaro", kz::RuntimePlatform::Android, [this] { ++closes; });
  }
  // Null has two meanings: the host object was never made, or it is still there but its panel is
  // gone. Tests that care which one look up the host object themselves.
  static SimpleWebview* Panel() {
    kz::GameObject* host = kz::Find(SimpleWebview::kHostObjectName);
    return host ? host->GetComponentInChildren<SimpleWebview>() : nullptr;
  }
  // Lets the HTTP thread answer, then runs one frame to deliver it.
  static bool DeliverNextReply() {
    // Gives up without a tick when no reply comes, so the loops that assert on the result end
    // instead of spinning.
    if (!WaitForPending()) return false;
    kz::Engine::Tick();
    return true;
  }

  int closes = 0;
};

TEST_F(SimpleWebviewPanelTest, ThreeItemsGiveThreeClickableButtonsAndThePanelClosesItself) {
  HouseAdsServer server({}, houseads_test::FixtureDir() + "/panel");
  Open(server.host());
  SimpleWebview* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->name(), "WebviewPanel_portrait");
  EXPECT_EQ(panel->TitleText->text, "Recommended\nGames");
  EXPECT_EQ(panel->CloseButtonText->text, "Close");
  auto* group = panel->WebviewCanvas->GetComponent<kz::CanvasGroup>();
  EXPECT_EQ(group->alpha, 0.f);  // invisible while loading
  panel->CloseButton->Click();   // a tap during loading does nothing
  EXPECT_EQ(closes, 0);

  ASSERT_TRUE(DeliverNextReply()) << server.ErrorLog();  // the list
  ASSERT_EQ(CountTraced("houseads panel shown"), 1);
  // The moment the panel was shown is the zero point for the picture limit and the closing time
  // below.
  const double shownAt = Traced("houseads panel shown")[0].time;
  EXPECT_TRUE(panel->WebviewCanvas->GetComponent<kz::Animator>()->GetBool("createDialog"));
  while (panel->viewButtons.size() < 3) ASSERT_TRUE(DeliverNextReply()) << server.ErrorLog();
  // This is game time, which moves only with the ticks; a slow server does not use up the half
  // second.
  EXPECT_LT(kz::Time::time() - shownAt, 0.5);  // the pictures came within half a second
  // The buttons exist before they may be tapped; they open up together with the panel's own
  // isClickable.
  for (auto& b : panel->viewButtons) EXPECT_FALSE(b->IsClickable);

  kz::Engine::RunSeconds(0.5);
  EXPECT_TRUE(panel->isClickable);
  ASSERT_EQ(panel->viewButtons.size(), 3u);
  EXPECT_EQ(panel->ItemContents->transform().childCount(), 3);
  for (auto& b : panel->viewButtons) {
    EXPECT_TRUE(b->IsClickable);
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    ASSERT_TRUE(b->webTexture && b->webTexture->texture);
    EXPECT_EQ(b->webTexture->texture->width, 2);
  }
  EXPECT_GT(group->alpha, 0.9f);  // faded in
  EXPECT_EQ(panel->CountDownText->text, "3");

  // Buttons come in the order their pictures arrived; the mail link is not opened.
  std::vector<std::string> links;
  for (auto& b : panel->viewButtons) {
    links.push_back(b->pUrl);
    b->Click();
  }
  std::sort(links.begin(), links.end());
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(links, (std::vector<std::string>{"HTTPS://EXAMPLE.COM/GAMES/B", "https://example.com/games/a",
                                             "mailto:someone@example.com"}));
  // Three clicks open two links. The whole link is lower-cased, path included, so ".../GAMES/B" is
  // opened as ".../games/b".
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/games/a", "https://example.com/games/b"}));

  kz::Engine::RunSeconds(1);
  EXPECT_EQ(panel->CountDownText->text, "2");
  kz::Engine::RunSeconds(1);
  EXPECT_EQ(panel->CountDownText->text, "1");
  EXPECT_EQ(closes, 0);
  // The extra 0.05 seconds give the last step of the countdown a few frames to land.
  kz::Engine::RunSeconds(1.05);
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(CountTraced("houseads panel closed"), 1);
  // Half a second before taps are taken plus three counted seconds make 3.5; the tolerance is one
  // and a half frames at 60 per second.
  EXPECT_NEAR(Traced("houseads panel closed")[0].time - shownAt, 3.5, 1.5 / 60);
  // The close callback comes first and the panel object goes on the following frame, so the panel
  // pointer must not be used from here on.
  kz::Engine::Tick();
  EXPECT_EQ(Panel(), nullptr);
  ASSERT_NE(kz::Find(SimpleWebview::kHostObjectName), nullptr);  // the empty host stays
  EXPECT_EQ(kz::Find(SimpleWebview::kHostObjectName)->scene(), kz::SceneManager::survivorsScene());
  // The space that ends the search text closes the URL in the request line, so an added parameter
  // would make this fail.
  EXPECT_NE(server.ErrorLog().find("GET /ads/?p=android&b=com.derovurer.kuzaro&f=json "), std::string::npos);
}

TEST_F(SimpleWebviewPanelTest, CloseButtonClosesOnceWhenShown) {
  HouseAdsServer server({"--trailing"}, houseads_test::FixtureDir() + "/panel");  // ";\n" is accepted
  Open(server.host());
  SimpleWebview* panel = Panel();
  ASSERT_TRUE(DeliverNextReply());
  kz::Engine::RunSeconds(0.6);
  ASSERT_TRUE(panel->isClickable);
  // Both clicks fall in one frame, while the panel object still exists; the second must not report
  // another close.
  panel->CloseButton->Click();
  panel->CloseButton->Click();
  EXPECT_EQ(closes, 1);
  // Four more seconds go past the 3.5 at which the panel would have closed by itself, so a
  // countdown left running would show up as a second close.
  kz::Engine::RunSeconds(4);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(SimpleWebviewPanelTest, EscapeTapsTheCloseButtonOnceThePanelTakesTaps) {
  HouseAdsServer server({}, houseads_test::FixtureDir() + "/panel");
  Open(server.host());
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(DeliverNextReply());
  kz::Engine::RunSeconds(0.6);
  ASSERT_TRUE(Panel()->isClickable);
  // A key press takes effect in the frame that follows, hence the tick before the count is
  // checked.
  kz::Keyboard::Press(kz::Key::Escape);
  kz::Engine::Tick();
  EXPECT_EQ(closes, 1);
  kz::Engine::RunSeconds(4);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(SimpleWebviewPanelTest, RepliesThatCannotBeShownCloseThePanelAtOnce) {
  for (const char* mode : {"--empty", "--array"}) {
    SCOPED_TRACE(mode);
    // Each pass starts afresh: objects from the last one are dropped, and the log and the counter
    // emptied, or the checks could be met by the earlier mode.
    kz::Engine::Reset();
    log.Clear();
    closes = 0;
    HouseAdsServer server({mode}, houseads_test::FixtureDir() + "/panel");
    Open(server.host());
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(DeliverNextReply());
    // The callback has run within the frame that delivered the reply; the panel itself is gone one
    // tick later.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log.Contains("Url is not reachable " + server.host() + "/ads/?p=android&b=com.derovurer.kuzaro&f=json skip loading"));
    EXPECT_EQ(CountTraced("houseads panel shown"), 0);
    kz::Engine::Tick();
    EXPECT_EQ(Panel(), nullptr);
    // HTTP is shut down before this pass's server goes away and the next pass starts another.
    LentroAdAdc::Shutdown();
  }
}

TEST_F(SimpleWebviewPanelTest, WithoutANetworkThePanelClosesBeforeAnyRequest) {
  kz::Application::SetInternetReachability(kz::NetworkReachability::NotReachable);
  Open("http://127.0.0.1:9");
  // No frame has run since Open, so the callback must have come from inside that call.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(log.Contains("Application NetworkReachability.NotReachable http://127.0.0.1:9/ads/?p=android&b=com.derovurer.kuzaro&f=json skip loading"));
}

TEST_F(SimpleWebviewPanelTest, WithNoHostConfiguredThePanelClosesAtOnceWithoutARequest) {
  Open("");
  EXPECT_EQ(closes, 1);
  // With no host set, not even the host object is created, unlike a panel that opens and then
  // closes.
  EXPECT_EQ(kz::Find(SimpleWebview::kHostObjectName), nullptr);
  EXPECT_FALSE(log.Contains("Request Finished with Error"));
  EXPECT_TRUE(log.Contains("house ads are off"));
}

TEST_F(SimpleWebviewPanelTest, PackagedSwitchOffShowsNothing) {
  // The folder is switched before Open, and a host is given, so only the packaged setting can be
  // what keeps the panel away.
  kz::Application::SetAssetsPath(houseads_test::FixtureDir() + "/hidden");
  Open("http://127.0.0.1:9");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(kz::Find(SimpleWebview::kHostObjectName), nullptr);
}

TEST_F(SimpleWebviewPanelTest, ALongListShowsTwelveGamesAndFetchesThreePicturesAtATime) {
  HouseAdsServer server({}, houseads_test::FixtureDir() + "/many");  // 20 games
  Open(server.host());
  SimpleWebview* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Counts picture requests in the server's own log. Each search starts one character after the
  // last match, so no request is counted twice.
  auto pictureRequests = [&] {
    const std::string log = server.ErrorLog();
    int n = 0;
    for (size_t at = log.find("GET /ads/pic.png"); at != std::string::npos; at = log.find("GET /ads/pic.png", at + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(DeliverNextReply()) << server.ErrorLog();  // the list
  // Waits without a tick: replies are ready, but the panel has not been given one yet.
  ASSERT_TRUE(WaitForPending()) << server.ErrorLog();   // the first pictures have come back
  // Leaves time for a fourth request to reach the server's log, if one were wrongly sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(pictureRequests(), SimpleWebview::kPicturesAtOnce) << "no more until one has been taken in";
  // The bound of 100 rounds keeps the loop from running on if the replies never bring twelve
  // buttons.
  for (int i = 0; i < 100 && panel->viewButtons.size() < SimpleWebview::kMaxItems; ++i)
    ASSERT_TRUE(DeliverNextReply()) << server.ErrorLog();
  // A few more frames would let a thirteenth button or request appear before the two counts are
  // checked.
  kz::Engine::RunFrames(3);
  EXPECT_EQ(panel->viewButtons.size(), SimpleWebview::kMaxItems);
  EXPECT_EQ(pictureRequests(), static_cast<int>(SimpleWebview::kMaxItems));
  EXPECT_TRUE(log.Contains("20 recommended games; the first 12 are shown"));
}

TEST_F(SimpleWebviewPanelTest, APictureWhoseBodyDoesNotDecodeIsRefusedThoughItsHeaderIsRight) {
  kz::pictures::InstallPictureDecoder();
  auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const auto corrupt = read(houseads_test::FixtureDir() + "/corrupt.png");
  int w = 0, h = 0;
  std::string ext, why;
  // ReadSize looks no further than the header, while FromBytes also has the body decoded; the same
  // bytes pass the first and fail the second.
  ASSERT_TRUE(WebTexture::ReadSize(corrupt, w, h, ext)) << "the header alone looks fine";
  EXPECT_EQ(WebTexture::FromBytes(corrupt, &why), nullptr);
  EXPECT_NE(why.find("does not decode"), std::string::npos) << why;
  // The good picture shows that the decoder accepts something, so the refusal above is not just a
  // decoder that turns everything down.
  EXPECT_NE(WebTexture::FromBytes(read(houseads_test::FixtureDir() + "/panel/pic.png"), &why), nullptr) << why;
}

// A PNG whose data chunk claims far more than the reply holds (1 MiB in a 127-byte picture) is
// refused by the decode check before the decoder spends seconds of the main loop on it.
TEST_F(SimpleWebviewPanelTest, APictureWhoseChunkRunsPastItsEndIsRefusedBeforeDecoding) {
  kz::pictures::InstallPictureDecoder();
  std::ifstream in(houseads_test::FixtureDir() + "/chunk_past_end.png", std::ios::binary);
  // The extra parentheses round the first iterator are needed: without them the line would declare
  // a function, not a vector.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable fixture would give an empty vector; the size check tells that apart from a
  // refused picture.
  ASSERT_EQ(bytes.size(), 127u);
  int w = 0, h = 0;
  std::string ext, why;
  ASSERT_TRUE(WebTexture::ReadSize(bytes, w, h, ext)) << "the header alone looks fine";
  // Asks the decoder directly for the exact reason; FromBytes below has to carry the same reason
  // in its own message.
  EXPECT_FALSE(kz::PictureDecoder::Decodes(bytes, &why));
  EXPECT_EQ(why, "a chunk of the PNG runs past its end");
  EXPECT_EQ(WebTexture::FromBytes(bytes, &why), nullptr);
  EXPECT_NE(why.find("runs past its end"), std::string::npos) << why;
}

TEST_F(SimpleWebviewPanelTest, LandscapeScreenTakesTheLandscapeTemplate) {
  // The template is picked during Open, so the old size can go back right after it. That happens
  // before the first assertion, which could otherwise leave the test with a landscape screen still
  // set.
  const int w = kz::Screen::width(), h = kz::Screen::height();
  kz::Screen::SetSize(2340, 1080);
  kz::Application::SetSystemLanguage("zh-Hant");
  Open("http://127.0.0.1:9");  // nothing listens there: the request fails
  SimpleWebview* panel = Panel();
  kz::Screen::SetSize(w, h);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->name(), "WebviewPanel_landscape");
  EXPECT_EQ(panel->TitleText->text, "遊戲推荐");
  EXPECT_EQ(panel->CloseButtonText->text, "關閉");
  // A failed connection counts as a reply too: it is delivered by the tick and closes the panel.
  ASSERT_TRUE(DeliverNextReply());
  EXPECT_EQ(closes, 1);
}

TEST(SimpleWebviewTexts, TitleAndCloseByDeviceLanguage) {
  // Plain "zh" is simplified, and script and region tags lead to the same two Chinese texts; "de"
  // has no texts of its own and falls back to English.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"zh-Hans", "游戏推荐", "关闭"},     {"zh", "游戏推荐", "关闭"},   {"zh-CN", "游戏推荐", "关闭"},
      {"zh-Hant", "遊戲推荐", "關閉"},     {"zh-TW", "遊戲推荐", "關閉"}, {"ja", "おすすめ人気ゲーム", "閉じる"},
      {"en", "Recommended\nGames", "Close"}, {"de", "Recommended\nGames", "Close"}};
  for (const auto& [tag, title, close] : cases) {
    auto [t, c] = SimpleWebview::TextsForLanguage(tag);
    EXPECT_EQ(t, title) << tag;
    EXPECT_EQ(c, close) << tag;
  }
}

TEST(GViewButtonLinks, OnlyTheListedSchemesAreOpenedInLowerCase) {
  // Lower-casing covers the query as well, so "id=X" becomes "id=x". The scheme is matched
  // whatever its case, and a link that may not be opened, or an empty one, gives an empty string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HTTPS://Example.com/A", "https://example.com/a"},
      {"http://x", "http://x"},
      {"Market://details?id=X", "market://details?id=x"},
      {"itms-apps://itunes.apple.com/app/id1", "itms-apps://itunes.apple.com/app/id1"},
      {"ITMS://x", "itms://x"},
      {"mailto:a@b.c", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"", ""}};
  for (const auto& [link, expected] : cases) EXPECT_EQ(GViewButton::OpenableLink(link), expected) << link;
}

TEST(WebTexture, PngAndJpegHeadersGiveTheSizeAndAnythingElseIsRefused) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0,    0,   1,   44,  0,    0,    0,    90};
  // SOI, an APP0 segment, then a baseline frame header: 200 high, 320 wide.
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x0B,
                                    0x08, 0x00, 0xC8, 0x01, 0x40, 0x01, 0x01, 0x11, 0x00};
  int w = 0, h = 0;
  std::string ext;
  ASSERT_TRUE(WebTexture::ReadSize(png, w, h, ext));
  // PNG stores its sizes with the high byte first: 0, 0, 1, 44 is 1 * 256 + 44 = 300.
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 90);
  EXPECT_EQ(ext, ".png");
  ASSERT_TRUE(WebTexture::ReadSize(jpeg, w, h, ext));
  // A JPEG frame header gives the height before the width, so 0x00C8 is the 200 and 0x0140 the
  // 320; reading them in PNG's order would swap the two.
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(ext, ".jpg");
  const std::string svg = "<svg width=\"10\" height=\"10\"></svg>";
  // Four refusals: another format, a JPEG that ends after its first marker, a PNG cut at 20 of its
  // 24 bytes, which has the width but not the height, and no bytes at all.
  for (const auto& bad : {std::vector<std::uint8_t>(svg.begin(), svg.end()), std::vector<std::uint8_t>{0xFF, 0xD8},
                          std::vector<std::uint8_t>(png.begin(), png.begin() + 20), std::vector<std::uint8_t>{}})
    EXPECT_FALSE(WebTexture::ReadSize(bad, w, h, ext));
  std::string why;
  // Bytes that match no format give null together with a reason the caller can log.
  EXPECT_EQ(WebTexture::FromBytes({1, 2, 3}, &why), nullptr);
  EXPECT_FALSE(why.empty());
}

}  // namespace
