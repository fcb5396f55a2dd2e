// The engine's HTTP client when its libcurl cannot be loaded: every request ends as a network
// error naming the library, on the main loop as always, and one line is logged. (The client over
// the real libcurl is exercised against loopback servers by the house-ads tests.)
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"

TEST(CurlLibrary, WithoutItsLibraryEveryRequestFailsAsANetworkErrorAndOneLineSaysWhy) {
  struct Case {
    std::string library;
    std::string why;
  };
  // A library that is not there at all, and one that is there but is not libcurl.
  const std::vector<Case> cases = {
      {"libkuzaro-no-such-curl.so.4", "libkuzaro-no-such-curl.so.4: cannot open shared object file"},
      {"libunibreak.so.1", "no function curl_global_init in libunibreak.so.1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const int hook = kz::Debug::AddHook([&](kz::LogLevel level, const std::string& m) {
      if (level == kz::LogLevel::Error) errors.push_back(m);
    });
    auto client = kz::MakeCurlHttpClient(c.library);
    std::vector<kz::HttpResponse> replies;
    for (int i = 0; i < 2; ++i) {
      kz::HttpRequest request;
      request.url = "http://127.0.0.1:9/list.json";
      client->Get(request, [&](kz::HttpResponse r) { replies.push_back(std::move(r)); });
    }
    EXPECT_TRUE(replies.empty()) << "a completion ran before the main loop drained";
    kz::MainThread::Drain();
    client->Shutdown();
    kz::Debug::RemoveHook(hook);

    ASSERT_EQ(replies.size(), 2u) << c.library;
    for (const kz::HttpResponse& r : replies) {
      EXPECT_EQ(r.state, kz::HttpState::Error) << c.library;
      EXPECT_EQ(r.status, 0) << c.library;
      EXPECT_TRUE(r.body.empty()) << c.library;
      EXPECT_EQ(r.error.rfind("Cannot load " + c.library + ": ", 0), 0u) << r.error;
      EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    ASSERT_EQ(errors.size(), 1u) << c.library;
    EXPECT_EQ(errors[0].rfind("Cannot load " + c.library + " (", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("HTTP requests fail"), std::string::npos) << errors[0];
  }
}
