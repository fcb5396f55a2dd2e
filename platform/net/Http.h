#pragma once
// HTTP GET for the services (the house-ads list and its pictures). Transfers run off the main
// thread; every result comes back on the main loop through kz::MainThread::Post, so a caller
// sees nothing until the loop drains. Exactly one completion per request. Completions are held,
// run and destroyed on the main thread, so they may safely capture main-thread objects
// (through kz::Bind or a kz::Ptr, since their owner may be gone by then).
//
// The engine's client is libcurl's (opened on the first request); a test installs its own with
// Http::SetClient.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kz {

// How a request ended. A reply with any status code is Finished; the caller judges the status.
enum class HttpState { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

struct HttpRequest {
  std::string url;               // http and https only; any other address ends in Error
  long timeoutMs = 10000;        // the whole request, the body as it streams included
  long connectTimeoutMs = 10000; // up to a usable connection (TLS handshake included)
  bool noCache = true;           // asks every cache on the way for a fresh reply
  std::size_t maxBytes = 1u << 20;  // a longer body ends in Error
};

struct HttpResponse {
  HttpState state = HttpState::Error;
  long status = 0;      // Finished: the HTTP status code
  std::string body;     // Finished: the body as sent
  std::string error;    // Error: what went wrong, for the log
  std::string detail;   // Error: the transport's own words, when it has any
};

using HttpDone = std::function<void(HttpResponse)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET. `done` runs on the main loop, never inside this call.
  virtual void Get(HttpRequest request, HttpDone done) = 0;
  // Ends every request started so far: each completes as Aborted.
  virtual void AbortAll() = 0;
  // AbortAll, then releases the client's thread and connections. Later requests start again.
  virtual void Shutdown() = 0;
};

namespace Http {
// The installed client. Main thread only, as are the calls below.
HttpClient& Client();
// Null restores the engine's own client (after shutting the replaced one down).
void SetClient(std::shared_ptr<HttpClient> client);
inline void Get(HttpRequest request, HttpDone done) { Client().Get(std::move(request), std::move(done)); }
}  // namespace Http

// The engine's libcurl client (what Http::Client() is unless a test replaced it), over the libcurl
// of that name, opened on the first request. Without the library every request ends as an
// Error that names it, and one error line is logged.
std::shared_ptr<HttpClient> MakeCurlHttpClient(std::string library = "libcurl.so.4");

}  // namespace kz
