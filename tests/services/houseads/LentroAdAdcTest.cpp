// Real HTTP against tools/houseads_server.py on loopback.
#include "services/houseads/LentroAdAdc.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "services/houseads/LentroAdMsgParser.h"
#include "HouseAdsTestSupport.h"

using houseads_test::HouseAdsServer;
using houseads_test::LogCapture;
using houseads_test::PumpUntil;
using kz::LogLevel;

namespace {

// What one request reported.
struct Result {
  // Counters rather than flags, so a request that reported twice, or reported both ways, would
  // show up as a count other than one.
  int successes = 0;
  int failures = 0;
  std::string text;  // the JSON text or the failure text
  SimpleWebview::WebAdInfo info;
  LentroAdAdc::Picture picture;
  // Turns true at the first report of either kind. Run stops pumping there, so a second report
  // that comes later is not waited for.
  bool done() const { return successes + failures > 0; }
};

// Each request passes from a transfer thread through the main-thread queue to a callback that
// fills a Result by reference. The Result is a local of the test body, so a test has to see its
// requests finish before it returns. The host setting and the platform are process-wide, which is
// why the teardown puts both back.
class LentroAdAdcTest : public ::testing::Test {
 protected:
  // A proxy from the environment must not see loopback requests. No transfer thread runs
  // here (the previous teardown stopped it), so changing the environment is safe.
  void SetUp() override { ::setenv("no_proxy", "127.0.0.1,localhost", 1); }
  void TearDown() override {
    // The thread is stopped first so that it can queue nothing after the drain; the drain then
    // empties what it left, and the next test starts with no old completions.
    LentroAdAdc::Shutdown();
    kz::MainThread::Drain();
    kz::Settings::Set(LentroAdAdc::kHostSetting, "");
    kz::Application::SetPlatform(kz::RuntimePlatform::LinuxPlayer);
  }

  // Takes a complete address and does not depend on the host setting. Success and failure both
  // write text, so the counters must be checked to know which of the two it holds.
  static void ReqJson(const std::string& url, Result& r) {
    LentroAdAdc::HTTPReqJson(
        url, [&r](const std::string& t) { ++r.successes, r.text = t; },
        [&r](const std::string& e) { ++r.failures, r.text = e; });
  }
  // Unlike ReqJson, this builds its address from the host setting, so the setting has to be in
  // place before the call. The success callback receives the parsed reply instead of its text.
  static void Fetch(Result& r, const std::string& package = "com.derovurer.kuzaro",
                    const std::string& channel = "lentro8") {
    LentroAdAdc::FetchLentroAdcInfo(
        package, channel, [&r](const SimpleWebview::WebAdInfo& i) { ++r.successes, r.info = i; },
        [&r](const std::string& e) { ++r.failures, r.text = e; });
  }
  // A failed ASSERT leaves this helper, not the test that called it. After a timeout the test goes
  // on with both counters at zero, and its own checks on successes or text then fail as well.
  static void Run(Result& r) { ASSERT_TRUE(PumpUntil([&] { return r.done(); })); }
};

// Covers the whole path: the host setting and arguments become a request line, and the fixture
// reply comes back as parsed items.
TEST_F(LentroAdAdcTest, ThreeItemsParsedFromTheSettingsRequest) {
  HouseAdsServer server({});
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host() + "/");  // a trailing slash is tolerated
  Result r;
  Fetch(r);
  Run(r);
  ASSERT_EQ(r.successes, 1) << r.text;
  EXPECT_EQ(r.failures, 0);
  ASSERT_EQ(r.info.Items.size(), 3u);
  EXPECT_EQ(r.info.Items[0].Link, "https://example.com/games/a");
  EXPECT_EQ(r.info.Items[0].Image, server.host() + "/ads/pic.png");
  // The link keeps its capitals here. Lower-casing happens later, in GViewButton::OpenableLink,
  // when a button is pressed.
  EXPECT_EQ(r.info.Items[1].Link, "HTTPS://EXAMPLE.COM/GAMES/B");
  EXPECT_EQ(r.info.Items[2].Link, "mailto:someone@example.com");
  EXPECT_EQ(r.info.Items[2].Image, "https://example.com/c.png");
  EXPECT_EQ(r.info.Layout, "grid");
  EXPECT_EQ(r.info.cfg_show_rate, "4");
  // The blank at the end of the pattern marks the end of the request target, so an extra parameter
  // after c would fail the check. The start of the pattern also rejects "//ads/", which an
  // untrimmed host slash would produce. The Linux platform is sent as p=android.
  EXPECT_NE(server.ErrorLog().find("GET /ads/?p=android&b=com.derovurer.kuzaro&f=json&c=lentro8 "),
            std::string::npos)
      << server.ErrorLog();
}

TEST_F(LentroAdAdcTest, TrailingSemicolonAndLineBreakAreTrimmed) {
  HouseAdsServer server({"--trailing"});
  Result r;
  ReqJson(server.host() + "/ads/?f=json", r);
  Run(r);
  ASSERT_EQ(r.successes, 1) << r.text;
  // The callback already gets the trimmed text, so it can go to the parser as it is.
  EXPECT_EQ(r.text.back(), '}');
  EXPECT_EQ(LentroAdMsgParser::ParseJson(r.text).Items.size(), 3u);
}

// Both entry points refuse such a reply through the failure callback, although ParseJson on its
// own reads an array as an empty list without an error. The two requests are in flight together
// and each has its own Result.
TEST_F(LentroAdAdcTest, ReplyStartingWithBracketIsNotValidJson) {
  HouseAdsServer server({"--array"});
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
  Result json, info;
  ReqJson(server.host() + "/ads/", json);
  Fetch(info);
  Run(json);
  Run(info);
  EXPECT_EQ(json.successes + info.successes, 0);
  EXPECT_EQ(json.text, "not a valid json");
  EXPECT_EQ(info.text, "not a valid json");
}

// An empty list is a success for the transfer layer. It is the panel that treats it as nothing to
// show and closes.
TEST_F(LentroAdAdcTest, EmptyItemsParseAsAnEmptyList) {
  HouseAdsServer server({"--empty"});
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
  Result r;
  Fetch(r);
  Run(r);
  ASSERT_EQ(r.successes, 1) << r.text;
  EXPECT_TRUE(r.info.Items.empty());
  EXPECT_EQ(r.info.cfg_show_rate, "4");
}

TEST_F(LentroAdAdcTest, QueryValuesAreUrlEncoded) {
  HouseAdsServer server({"--echo"});
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
  kz::Application::SetPlatform(kz::RuntimePlatform::IPhonePlayer);
  // The non-ASCII letter is two bytes in UTF-8 and must leave as %C3%BC. The other characters
  // would split or end the query if they were sent unescaped.
  const std::string package = "com.x y&z=1/ü";
  const std::string channel = "ch+1#?%";
  Result r;
  Fetch(r, package, channel);
  Run(r);
  ASSERT_EQ(r.successes, 1) << r.text;
  // In this mode the server puts a description of the query, itself JSON, into the Layout string,
  // so it needs a second parse. "raw" checks the escaping as sent, and "pairs" checks that
  // decoding gives the original values back.
  auto echo = nlohmann::json::parse(r.info.Layout);
  EXPECT_EQ(echo["raw"], "p=ios&b=com.x%20y%26z%3D1%2F%C3%BC&f=json&c=ch%2B1%23%3F%25");
  EXPECT_EQ(echo["pairs"], nlohmann::json::parse(R"([["p","ios"],["b","com.x y&z=1/ü"],["f","json"],["c","ch+1#?%"]])"));
}

TEST_F(LentroAdAdcTest, CompletionsWaitForTheMainLoopDrain) {
  HouseAdsServer server({});
  Result r;
  ReqJson(server.host() + "/ads/", r);
  // Waits until a completion is queued but does not run it. The check after it therefore shows
  // that the callback is not called from the transfer thread.
  ASSERT_TRUE(houseads_test::WaitForPending());
  EXPECT_FALSE(r.done());
  kz::MainThread::Drain();
  EXPECT_EQ(r.successes, 1) << r.text;
}

// The connection is made but no reply follows, so the timeout text names the processing stage. The
// next test stops one stage earlier and expects a different text.
TEST_F(LentroAdAdcTest, ServerThatNeverAnswersTimesOutWhileProcessing) {
  HouseAdsServer server({"--hang"});
  LogCapture log;
  Result r;
  ReqJson(server.host() + "/ads/", r);
  Run(r);
  EXPECT_EQ(r.successes, 0);
  EXPECT_EQ(r.text, "Processing the request Timed Out!");
  EXPECT_EQ(log.Count(LogLevel::Error, "Processing the request Timed Out!"), 1);
}

TEST_F(LentroAdAdcTest, UnacceptedConnectionTimesOutConnecting) {
  HouseAdsServer server({"--no-accept"});
  LogCapture log;
  Result r;
  ReqJson(server.host() + "/ads/", r);
  Run(r);
  EXPECT_EQ(r.successes, 0);
  EXPECT_EQ(r.text, "Connection Timed Out!");
  EXPECT_EQ(log.Count(LogLevel::Error, "Connection Timed Out!"), 1);
}

TEST_F(LentroAdAdcTest, RefusedConnectionTakesTheErrorPath) {
  // A port that was just free and is closed again: nothing listens there.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind picks a free one. getsockname reads back which port that
  // was, in network byte order, hence the ntohs below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(s);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/ads/";

  LogCapture log;
  Result r;
  ReqJson(url, r);
  Run(r);
  EXPECT_EQ(r.successes, 0);
  // rfind with position 0 can match at the very start and nowhere else, which makes this a prefix
  // test.
  EXPECT_EQ(r.text.rfind("Request Finished with Error! ", 0), 0u) << r.text;
  EXPECT_NE(r.text.find('\n'), std::string::npos) << "message, line break, details";
  EXPECT_EQ(log.Count(LogLevel::Error, r.text), 1);
}

TEST_F(LentroAdAdcTest, OnlyHttpAndHttpsAreFetched) {
  HouseAdsServer server({});
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
  // The last three have no scheme: a bare host and port, a path such as HouseAdsUrl returns when
  // no host is set, and an empty string.
  const std::vector<std::string> urls = {"ftp://" + hostPort + "/ads/", "file:///etc/hostname",
                                         "gopher://" + hostPort + "/", hostPort + "/ads/", "/ads/?p=android", ""};
  for (const std::string& url : urls) {
    LogCapture log;
    Result r;
    ReqJson(url, r);
    // A refusal needs no network, yet it still goes through the queue, so a caller is not called
    // back from inside its own request call.
    EXPECT_FALSE(r.done()) << "reported before the drain: " << url;
    Run(r);
    EXPECT_EQ(r.successes, 0) << url;
    EXPECT_EQ(r.text, "Request Finished with Error! Refused \"" + url +
                          "\": only http and https addresses are fetched\nNo Exception");
    EXPECT_EQ(log.Count(LogLevel::Error, r.text), 1) << url;
  }
  Result upper;
  ReqJson("HTTP://" + hostPort + "/ads/", upper);
  Run(upper);
  EXPECT_EQ(upper.successes, 1) << "the scheme is not case-sensitive: " << upper.text;
  // The ftp address points at the running server's port, so a request that slipped through would
  // have left a trace in this log.
  EXPECT_EQ(server.ErrorLog().find("ftp"), std::string::npos);
}

// With no host, neither callback is called, so a caller must not wait for an answer. Two fetches
// share one log line, and the five ticks give a wrongly queued completion the chance to show
// itself.
TEST_F(LentroAdAdcTest, WithNoHostConfiguredHouseAdsAreOffWithOneInfoLineAndNoRequest) {
  kz::Settings::Set(LentroAdAdc::kHostSetting, "");
  LogCapture log;
  Result r;
  Fetch(r);
  Fetch(r);
  for (int i = 0; i < 5; ++i) kz::Engine::Tick();
  EXPECT_EQ(r.successes + r.failures, 0) << "nothing was asked, so nothing answers";
  EXPECT_EQ(log.Count(LogLevel::Info, "[LentroAdAdc] house ads are off: no HOUSE_ADS_HOST is set"), 1);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(LentroAdAdcTest, PictureArrivesAsTheFileBytes) {
  HouseAdsServer server({});
  std::ifstream in(houseads_test::FixtureDir() + "/server/pic.png", std::ios::binary);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  const LentroAdAdc::Picture expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());

  Result ok, missing;
  auto fetch = [](const std::string& url, Result& r) {
    LentroAdAdc::HTTPFetchTexture(
        url, [&r](const LentroAdAdc::Picture& p) { ++r.successes, r.picture = p; },
        [&r](const std::string& e) { ++r.failures, r.text = e; });
  };
  fetch(server.host() + "/ads/pic.png", ok);
  fetch(server.host() + "/ads/missing.png", missing);
  Run(ok);
  Run(missing);
  ASSERT_EQ(ok.successes, 1) << ok.text;
  EXPECT_EQ(ok.picture, expected);
  EXPECT_EQ(missing.successes, 0);
  // An HTTP error status takes the failure path and its code is part of the text, so an error page
  // is not handed over as picture bytes.
  EXPECT_NE(missing.text.find("404"), std::string::npos) << missing.text;
}

TEST_F(LentroAdAdcTest, AbortAndShutdownReportAbortedRequests) {
  HouseAdsServer server({"--hang"});
  LogCapture log;
  Result first, second, third;
  ReqJson(server.host() + "/ads/", first);
  ReqJson(server.host() + "/ads/", second);
  // Aborts the two requests under way and leaves the service usable: the third request below is
  // accepted as usual.
  LentroAdAdc::AbortAll();
  Run(first);
  Run(second);
  ReqJson(server.host() + "/ads/", third);  // still in flight when the thread stops
  LentroAdAdc::Shutdown();
  // Shutdown queues the abort report and does not deliver it. Pumping afterwards still brings it
  // to the callback, so each of the three requests gets exactly one answer.
  EXPECT_FALSE(third.done());
  Run(third);
  for (const Result* r : {&first, &second, &third}) {
    EXPECT_EQ(r->successes, 0);
    EXPECT_EQ(r->text, "Request Aborted!");
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "Request Aborted!"), 3);
}

}  // namespace
