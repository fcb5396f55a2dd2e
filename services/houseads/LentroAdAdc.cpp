/*
 * Builds house-ads addresses, sends the GET requests and sorts each outcome into a success or a
 * failure callback. The settings request runs on top of the JSON request, which trims the body and
 * checks both its ends before the parser sees it; pictures take a separate path that hands over
 * raw bytes. Both paths share one request builder and one failure test, so HTTP failures are
 * worded alike. The state kept for a run is a logged-once flag and a count of picture bytes, and
 * reset hooks clear both.
 */
#include "services/houseads/LentroAdAdc.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "services/houseads/LentroAdMsgParser.h"

namespace {

using FailFn = std::function<void(const std::string&)>;

// Bounds on what a reply may hold in memory; the service's lists and pictures are far smaller.
constexpr std::size_t kMaxJsonBytes = 1u << 20;
constexpr std::size_t kMaxPictureBytes = 8u << 20;

constexpr const char* kAborted = "Request Aborted!";
constexpr const char* kConnectionTimedOut = "Connection Timed Out!";
constexpr const char* kProcessingTimedOut = "Processing the request Timed Out!";
constexpr const char* kFinishedWithError = "Request Finished with Error! ";
constexpr const char* kNotJson = "not a valid json";
constexpr const char* kNoException = "No Exception";

// The single timeout is also the connection limit, so a list request with 2000 ms may not spend
// longer than that on connecting either. maxBytes is the caller's cap on the body.
kz::HttpRequest Get(const std::string& url, long timeoutMs, std::size_t maxBytes) {
  kz::HttpRequest r;
  r.url = url;
  r.timeoutMs = timeoutMs;
  r.connectTimeoutMs = timeoutMs;
  r.noCache = true;
  r.maxBytes = maxBytes;
  return r;
}

// Whether the request failed (anything but a 2xx reply); a failure is logged at the service's
// level and its text is what the caller's onFail receives.
bool Failed(const kz::HttpResponse& r, std::string* text) {
  switch (r.state) {
    case kz::HttpState::Finished:
      // A finished exchange is not yet a success: 204 passes here, while 304 or 404 becomes an
      // error text carrying the code.
      if (r.status >= 200 && r.status < 300) return false;
      *text = "Request Finished Successfully, but the server sent an error. Status Code: " + std::to_string(r.status);
      kz::Debug::LogError(*text);
      return true;
    case kz::HttpState::Error:
      *text = kFinishedWithError + r.error + "\n" + (r.detail.empty() ? kNoException : r.detail);
      kz::Debug::LogError(*text);
      return true;
    case kz::HttpState::Aborted:
      *text = kAborted;
      kz::Debug::LogWarning(*text);
      return true;
    case kz::HttpState::ConnectionTimedOut:
      *text = kConnectionTimedOut;
      kz::Debug::LogError(*text);
      return true;
    case kz::HttpState::TimedOut:
      *text = kProcessingTimedOut;
      kz::Debug::LogError(*text);
      return true;
  }
  // Each case above returns, so only a state without a case gets here and counts as not failed. A
  // new HttpState needs its own case.
  return false;
}

}  // namespace

namespace {
bool gSaidOff = false;  // the "house ads are off" line is written once per run
// The comma expression registers the hook during static initialisation and then yields true; the
// constant exists only to make that happen. After a reset the line can be logged again.
const bool gOffResetHook = (kz::Engine::AddResetHook([] { gSaidOff = false; }), true);
}  // namespace

bool LentroAdAdc::IsEnabled() {
  if (!kz::Settings::Get(kHostSetting).empty()) return true;
  if (!gSaidOff) {
    gSaidOff = true;
    kz::Debug::Log(std::string("[LentroAdAdc] house ads are off: no ") + kHostSetting + " is set");
  }
  return false;
}

// Two stages can fail, the request and the parsing, so onFail is copied into the success handler
// and also passed on as the request's own failure callback. Only one of the two copies runs for a
// request. When house ads are off, neither callback runs.
void LentroAdAdc::FetchLentroAdcInfo(const std::string& packageName, const std::string& channelName,
                                     std::function<void(const SimpleWebview::WebAdInfo&)> onSuccess,
                                     std::function<void(const std::string&)> onFail) {
  if (!IsEnabled()) return;  // nothing is asked, so nothing fails: the defaults stay
  const std::string url = HouseAdsUrl({{"p", SimpleWebview::PlatformKey(kz::Application::platform())},
                                       {"b", packageName},
                                       {"f", "json"},
                                       {"c", channelName}});
  HTTPReqJson(
      url,
      [onSuccess, onFail](const std::string& text) {
        std::string error;
        SimpleWebview::WebAdInfo info = LentroAdMsgParser::ParseJson(text, &error);
        if (!error.empty()) {
          kz::Debug::LogError("[LentroAdAdc] " + error);
          if (onFail) onFail(error);
          return;
        }
        if (onSuccess) onSuccess(info);
      },
      onFail);
}

void LentroAdAdc::HTTPReqJson(const std::string& uri, std::function<void(const std::string&)> onSuccess,
                              std::function<void(const std::string&)> onFail) {
  kz::Http::Get(Get(uri, kJsonTimeoutMs, kMaxJsonBytes),
                [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](kz::HttpResponse r) {
                  std::string error;
                  if (Failed(r, &error)) {
                    if (onFail) onFail(error);
                    return;
                  }
                  // Trimming must come before the check, which looks at the very last character: a
                  // body ending in "};" and a line break would otherwise be refused.
                  std::string text = TrimReply(std::move(r.body));
                  if (!LooksLikeJsonObject(text)) {
                    if (onFail) onFail(kNotJson);
                    return;
                  }
                  if (onSuccess) onSuccess(text);
                });
}

namespace {
// Picture bytes fetched in this run; once the budget is spent, no picture is asked for.
std::atomic<std::size_t> gPictureBytes{0};
const bool gPictureBudgetReset = (kz::Engine::AddResetHook([] { gPictureBytes = 0; }), true);
}  // namespace

void LentroAdAdc::HTTPFetchTexture(const std::string& url, std::function<void(const Picture&)> onSuccess,
                                   std::function<void(const std::string&)> onFail) {
  // The budget is charged when replies arrive, not when requests start, so this reads what has
  // been received so far.
  const std::size_t spent = gPictureBytes.load();
  if (spent >= kPictureBytesPerRun) {
    // Reported on the main loop like every other outcome.
    kz::MainThread::Post([onFail = std::move(onFail)] {
      if (onFail) onFail("the pictures of this run have used up their share");
    });
    return;
  }
  // The cap is the smaller of the per-picture bound and what is left of the run's share: with 20
  // MiB spent, 4 MiB remain and replace the usual 8 MiB. The early return above keeps the
  // subtraction from wrapping below zero.
  const std::size_t cap = std::min(kMaxPictureBytes, kPictureBytesPerRun - spent);
  kz::Http::Get(Get(url, kPictureTimeoutMs, cap),
                [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](kz::HttpResponse r) {
                  // Charged before the failure test, so the body of an error reply uses up the
                  // budget too.
                  gPictureBytes += r.body.size();
                  std::string error;
                  if (Failed(r, &error)) {
                    if (onFail) onFail(error);
                    return;
                  }
                  if (onSuccess) onSuccess(Picture(r.body.begin(), r.body.end()));
                });
}

// Trailing slashes of the host are dropped because kAdsPath starts with one. Pairs keep their
// order: p=ios and f=json give "/ads/?p=ios&f=json" after the host.
std::string LentroAdAdc::HouseAdsUrl(const Query& query) {
  std::string host = kz::Settings::Get(kHostSetting);
  while (!host.empty() && host.back() == '/') host.pop_back();
  std::string url = host + kAdsPath;
  char sep = '?';
  for (const auto& [key, value] : query) {
    url += sep;
    url += EscapeQueryValue(key) + "=" + EscapeQueryValue(value);
    sep = '&';
  }
  return url;
}

std::string LentroAdAdc::EscapeQueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The unsigned type matters: a byte above 127 in a signed char would give a negative index into
  // kHex. The UTF-8 bytes C3 A9 become "%C3%A9", and a space becomes "%20".
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void LentroAdAdc::AbortAll() { kz::Http::Client().AbortAll(); }

void LentroAdAdc::Shutdown() { kz::Http::Client().Shutdown(); }

// Works from the end only; leading blanks stay, and the object check then rejects the text because
// its first character is not a brace.
std::string LentroAdAdc::TrimReply(std::string text) {
  while (!text.empty()) {
    char c = text.back();
    if (c != '\r' && c != '\n' && c != ' ' && c != ';' && c != ',') break;
    text.pop_back();
  }
  return text;
}

// Looks at the two end characters only, so "{oops}" passes and it is left to the parser to report
// it.
bool LentroAdAdc::LooksLikeJsonObject(const std::string& trimmed) {
  return !trimmed.empty() && trimmed.front() == '{' && trimmed.back() == '}';
}
