#pragma once
// HTTP access to the publisher's house-ads service, through the engine's HTTP client
// (platform/net/Http.h): every completion (and its log line) is delivered on the main loop, so
// callers see nothing until the loop drains. Exactly one of the two callbacks runs per request
// (Shutdown reports what is in flight; at process exit without it, unfinished requests are
// dropped). Callbacks are held, run and destroyed on the main thread, so a caller that may be
// destroyed first should pass kz::Bind(this, ...), not capture a raw pointer.
//
// Only http and https addresses are fetched. The service's address comes from the build
// setting "HOUSE_ADS_HOST" (scheme, host and port, e.g. "https://ads.example.com").
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/houseads/SimpleWebview.h"

class LentroAdAdc {
 public:
  using Query = std::vector<std::pair<std::string, std::string>>;
  using Picture = std::vector<std::uint8_t>;  // the encoded file as sent (PNG or JPEG)

  static constexpr const char* kHostSetting = "HOUSE_ADS_HOST";
  static constexpr const char* kAdsPath = "/ads/";
  static constexpr long kJsonTimeoutMs = 2000;
  static constexpr long kPictureTimeoutMs = 10000;
  // All the picture bytes one run fetches (a panel shows a dozen small pictures at the most).
  static constexpr std::size_t kPictureBytesPerRun = 24u << 20;

  // The settings request: `p`, `b` = packageName, `f` = "json", `c` = channelName.
  static void FetchLentroAdcInfo(const std::string& packageName, const std::string& channelName,
                                 std::function<void(const SimpleWebview::WebAdInfo&)> onSuccess,
                                 std::function<void(const std::string&)> onFail);

  // GET expecting a JSON object text. Trailing "\r", "\n", " ", ";" and "," are trimmed.
  static void HTTPReqJson(const std::string& uri, std::function<void(const std::string&)> onSuccess,
                          std::function<void(const std::string&)> onFail);

  // GET of a picture; onSuccess receives the file's bytes, for the caller to decode.
  static void HTTPFetchTexture(const std::string& url, std::function<void(const Picture&)> onSuccess,
                               std::function<void(const std::string&)> onFail);

  // Whether a service is configured. With no HOUSE_ADS_HOST (the default build) house ads are
  // off: the first ask logs one info line, and neither the settings request nor the panel's
  // request is sent.
  static bool IsEnabled();

  // The service address for a query: HOUSE_ADS_HOST + "/ads/?" + the URL-encoded pairs (with
  // no host, the bare path, which every request refuses).
  static std::string HouseAdsUrl(const Query& query);

  // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
  static std::string EscapeQueryValue(const std::string& value);

  // Ends every request started so far: each reports "Request Aborted!" on the next drain.
  static void AbortAll();
  // AbortAll, then stops and joins the background thread. Later requests start it again.
  static void Shutdown();

  // What the reply trimming leaves of a body, and whether that is accepted as JSON.
  static std::string TrimReply(std::string text);
  static bool LooksLikeJsonObject(const std::string& trimmed);
};
