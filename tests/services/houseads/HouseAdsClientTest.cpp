// The house-ads requests as the HTTP client sees them, with a recording client in place of the
// engine's: what goes out, and how each way a request can end reaches the caller and the log.
// (Real transfers are LentroAdAdcTest's, against a local server.)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/device/Settings.h"
#include "platform/net/Http.h"
#include "services/houseads/LentroAdAdc.h"
#include "HouseAdsTestSupport.h"

using houseads_test::LogCapture;
using kz::HttpResponse;
using kz::HttpState;
using kz::LogLevel;

namespace {

// Holds every request until the test answers it, then completes on the main loop as the
// engine's client does.
class RecordingClient : public kz::HttpClient {
 public:
  // Entries stay in the list after they are answered, so an index keeps its meaning and the size
  // is the number of requests made so far.
  struct Pending {
    kz::HttpRequest request;
    kz::HttpDone done;
  };
  std::vector<Pending> pending;
  int aborts = 0;
  int shutdowns = 0;

  void Get(kz::HttpRequest request, kz::HttpDone done) override {
    pending.push_back({std::move(request), std::move(done)});
  }
  void AbortAll() override { ++aborts; }
  void Shutdown() override { ++shutdowns; }

  // Posts the completion instead of calling it, so the caller hears nothing until MainThread is
  // drained. Both the callback and the response are captured by value, because the response passed
  // in may be gone by then.
  void Answer(size_t i, HttpResponse response) {
    kz::MainThread::Post([done = pending.at(i).done, response] { done(response); });
  }
};

HttpResponse Reply(HttpState state, long status = 0, std::string body = "", std::string error = "",
                   std::string detail = "") {
  HttpResponse r;
  r.state = state;
  r.status = status;
  r.body = std::move(body);
  r.error = std::move(error);
  r.detail = std::move(detail);
  return r;
}

class HouseAdsClientTest : public ::testing::Test {
 protected:
  // The fixture keeps its own shared pointer beside the one given to Http, so the counters can
  // still be read after Http has let the client go.
  void SetUp() override {
    client = std::make_shared<RecordingClient>();
    kz::Http::SetClient(client);
  }
  // Posted completions run first, while the recording client is still installed. The host setting
  // outlives the fixture, so it is emptied for the next test.
  void TearDown() override {
    kz::MainThread::Drain();
    kz::Http::SetClient(nullptr);
    kz::Settings::Set(LentroAdAdc::kHostSetting, "");
  }
  std::shared_ptr<RecordingClient> client;
};

}  // namespace

TEST_F(HouseAdsClientTest, RequestsGoOutAsUncachedGetsWithTheServicesTimeouts) {
  kz::Settings::Set(LentroAdAdc::kHostSetting, "https://ads.example.com/");
  // The host ends in "/" and the path starts with one, yet the URL has a single slash there; the
  // space in "lentro 8" goes out as %20.
  LentroAdAdc::FetchLentroAdcInfo("com.derovurer.kuzaro", "lentro 8", nullptr, nullptr);
  LentroAdAdc::HTTPFetchTexture("https://ads.example.com/p.png", nullptr, nullptr);
  ASSERT_EQ(client->pending.size(), 2u);
  const kz::HttpRequest& list = client->pending[0].request;
  EXPECT_EQ(list.url, "https://ads.example.com/ads/?p=android&b=com.derovurer.kuzaro&f=json&c=lentro%208");
  EXPECT_EQ(list.timeoutMs, 2000);
  EXPECT_EQ(list.connectTimeoutMs, 2000);
  EXPECT_TRUE(list.noCache);
  const kz::HttpRequest& picture = client->pending[1].request;
  EXPECT_EQ(picture.url, "https://ads.example.com/p.png");
  EXPECT_EQ(picture.timeoutMs, 10000);
  EXPECT_EQ(picture.connectTimeoutMs, 10000);
  EXPECT_TRUE(picture.noCache);
  EXPECT_GT(picture.maxBytes, list.maxBytes);

  // Each call on the service must reach the installed client exactly once.
  LentroAdAdc::AbortAll();
  LentroAdAdc::Shutdown();
  EXPECT_EQ(client->aborts, 1);
  EXPECT_EQ(client->shutdowns, 1);
}

TEST_F(HouseAdsClientTest, EveryWayARequestEndsReachesTheCallerAndTheLog) {
  struct Case {
    HttpResponse reply;
    bool succeeds;
    std::string text;  // the JSON handed on, or the failure text
    std::optional<LogLevel> level;  // of the failure's log line, if it has one
  };
  // A 200 reply loses its trailing ";" and line break before it is handed on. Status 204 passes as
  // success, but its array "[1]" is still turned down as JSON. An error without detail gets "No
  // Exception" as its second line. Where the level is empty, the log is not checked.
  const std::vector<Case> cases = {
      {Reply(HttpState::Finished, 200, "{\"Items\":[]};\r\n"), true, "{\"Items\":[]}", std::nullopt},
      {Reply(HttpState::Finished, 204, "[1]"), false, "not a valid json", std::nullopt},
      {Reply(HttpState::Finished, 503, "{}"), false,
       "Request Finished Successfully, but the server sent an error. Status Code: 503", LogLevel::Error},
      {Reply(HttpState::Error, 0, "", "Could not resolve host", "curl error 6: Couldn't resolve host name"), false,
       "Request Finished with Error! Could not resolve host\ncurl error 6: Couldn't resolve host name", LogLevel::Error},
      {Reply(HttpState::Error, 0, "", "Refused"), false, "Request Finished with Error! Refused\nNo Exception",
       LogLevel::Error},
      {Reply(HttpState::Aborted), false, "Request Aborted!", LogLevel::Warning},
      {Reply(HttpState::ConnectionTimedOut), false, "Connection Timed Out!", LogLevel::Error},
      {Reply(HttpState::TimedOut), false, "Processing the request Timed Out!", LogLevel::Error},
  };
  // One client serves all the cases and each pass adds one request, so case i is answered through
  // pending[i].
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    LogCapture log;
    int successes = 0, failures = 0;
    std::string text;
    LentroAdAdc::HTTPReqJson(
        "http://127.0.0.1:9/ads/", [&](const std::string& t) { ++successes, text = t; },
        [&](const std::string& e) { ++failures, text = e; });
    // Stops the test here if no request went out, since Answer would throw on the missing index.
    ASSERT_EQ(client->pending.size(), i + 1);
    client->Answer(i, c.reply);
    EXPECT_EQ(successes + failures, 0) << "completions wait for the main loop";
    kz::MainThread::Drain();
    // Exactly one of the two callbacks may run, and only once; a reply reported both ways would
    // fail one of these checks.
    EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.text;
    EXPECT_EQ(failures, c.succeeds ? 0 : 1) << c.text;
    EXPECT_EQ(text, c.text);
    if (c.level) {
      EXPECT_EQ(log.Count(*c.level, c.text), 1) << c.text;
    }
  }
}

TEST_F(HouseAdsClientTest, APictureArrivesAsTheBodysBytes) {
  LentroAdAdc::Picture got;
  LentroAdAdc::HTTPFetchTexture(
      "http://127.0.0.1:9/p.png", [&](const LentroAdAdc::Picture& p) { got = p; }, nullptr);
  // The length is given because the body holds a zero byte: without it the string would end after
  // "\x89PNG", 4 bytes instead of 6.
  client->Answer(0, Reply(HttpState::Finished, 200, std::string("\x89PNG\0\x01", 6)));
  kz::MainThread::Drain();
  EXPECT_EQ(got, (LentroAdAdc::Picture{0x89, 'P', 'N', 'G', 0, 1}));
}

TEST_F(HouseAdsClientTest, RemovingTheReplacementShutsItDownAndBringsBackTheEnginesClient) {
  // Kept only to compare addresses later. The fixture still owns the old client, so the engine's
  // client cannot turn up at the same address.
  kz::HttpClient* replaced = &kz::Http::Client();
  EXPECT_EQ(replaced, client.get());
  kz::Http::SetClient(nullptr);
  // The test never calls Shutdown itself, so this one count comes from the replacement being
  // removed.
  EXPECT_EQ(client->shutdowns, 1);
  EXPECT_NE(&kz::Http::Client(), replaced);
}
