#include "services/houseads/LentroAdAdc.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "services/houseads/LentroAdMsgParser.h"

// Index: request record · the background transfer thread (one curl multi handle runs every
// request side by side) · delivery on the main loop · the public operations.

namespace {

using FailFn = std::function<void(const std::string&)>;

// Bounds on what a reply may hold in memory; the service's lists and pictures are far smaller.
constexpr std::size_t kMaxJsonBytes = 1u << 20;
constexpr std::size_t kMaxPictureBytes = 8u << 20;
constexpr long kMaxRedirects = 5;

constexpr const char* kAborted = "Request Aborted!";
constexpr const char* kConnectionTimedOut = "Connection Timed Out!";
constexpr const char* kProcessingTimedOut = "Processing the request Timed Out!";
constexpr const char* kFinishedWithError = "Request Finished with Error! ";
constexpr const char* kNotJson = "not a valid json";
constexpr const char* kNoException = "No Exception";

enum class Outcome { Finished, HttpError, Error, Aborted, ConnectionTimedOut, ProcessingTimedOut };

struct Request {
  std::uint64_t id = 0;
  std::string url;
  long timeoutMs = 0;
  std::size_t maxBytes = 0;
  bool wantsPicture = false;

  // Touched only on the main thread.
  std::function<void(const std::string&)> onJson;
  std::function<void(const LentroAdAdc::Picture&)> onPicture;
  FailFn onFail;

  // Touched only on the transfer thread while the request is in flight.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  bool connected = false;
  bool tooLarge = false;

  // The result, written once before the hand-over to the main loop.
  std::string body;
  Outcome outcome = Outcome::Error;
  long status = 0;
  std::string errorMessage;
  std::string errorDetail = kNoException;

  void ReleaseCurl() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }
};
using RequestPtr = std::shared_ptr<Request>;

void Complete(Request& r) {
  auto fail = [&](const std::string& text) {
    if (r.onFail) r.onFail(text);
  };
  switch (r.outcome) {
    case Outcome::Finished:
      if (r.wantsPicture) {
        if (r.onPicture) r.onPicture(LentroAdAdc::Picture(r.body.begin(), r.body.end()));
        return;
      }
      {
        std::string text = LentroAdAdc::TrimReply(std::move(r.body));
        if (!LentroAdAdc::LooksLikeJsonObject(text)) return fail(kNotJson);
        if (r.onJson) r.onJson(text);
      }
      return;
    case Outcome::HttpError: {
      std::string text = "Request Finished Successfully, but the server sent an error. Status Code: " +
                         std::to_string(r.status);
      kz::Debug::LogError(text);
      return fail(text);
    }
    case Outcome::Error: {
      std::string text = kFinishedWithError + r.errorMessage + "\n" + r.errorDetail;
      kz::Debug::LogError(text);
      return fail(text);
    }
    case Outcome::Aborted:
      kz::Debug::LogWarning(kAborted);
      return fail(kAborted);
    case Outcome::ConnectionTimedOut:
      kz::Debug::LogError(kConnectionTimedOut);
      return fail(kConnectionTimedOut);
    case Outcome::ProcessingTimedOut:
      kz::Debug::LogError(kProcessingTimedOut);
      return fail(kProcessingTimedOut);
  }
}

// The last reference moves into the posted work, so the callbacks die on the main thread.
void Deliver(RequestPtr r) {
  kz::MainThread::Post([r = std::move(r)] {
    Complete(*r);
    r->onJson = nullptr;
    r->onPicture = nullptr;
    r->onFail = nullptr;
  });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Request*>(user);
  const size_t len = size * count;
  if (r->body.size() + len > r->maxBytes) {
    r->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  r->body.append(data, len);
  return len;
}

// Called once the connection (and any TLS handshake) is up, before the request goes out:
// it separates a connection timeout from a server that is slow to answer.
int OnConnected(void* user, char*, char*, int, int) {
  static_cast<Request*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

void Classify(Request& r, CURLcode rc) {
  if (rc == CURLE_OK) {
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.outcome = (r.status >= 200 && r.status < 300) ? Outcome::Finished : Outcome::HttpError;
    return;
  }
  r.body.clear();
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.outcome = r.connected ? Outcome::ProcessingTimedOut : Outcome::ConnectionTimedOut;
    return;
  }
  r.outcome = Outcome::Error;
  if (rc == CURLE_WRITE_ERROR && r.tooLarge) {
    r.errorMessage = "The reply is larger than " + std::to_string(r.maxBytes) + " bytes";
  } else {
    r.errorMessage = r.errbuf[0] ? r.errbuf : curl_easy_strerror(rc);
  }
  r.errorDetail = std::string("curl error ") + std::to_string(static_cast<int>(rc)) + ": " +
                  curl_easy_strerror(rc);
}

// One thread drives every transfer through a curl multi handle. Requests come in through a
// locked queue; the thread never runs or destroys a callback.
class TransferThread {
 public:
  TransferThread() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
  }

  // Without a prior Stop(true) (the end of the process) unfinished requests are dropped
  // unreported, on this thread.
  ~TransferThread() { Stop(false); }

  TransferThread(const TransferThread&) = delete;
  TransferThread& operator=(const TransferThread&) = delete;

  void Submit(RequestPtr r) {
    std::lock_guard lock(mutex_);
    r->id = nextId_++;
    incoming_.push_back(std::move(r));
    curl_multi_wakeup(multi_);
  }

  void AbortAll() {
    std::lock_guard lock(mutex_);
    abortBelow_ = nextId_;
    curl_multi_wakeup(multi_);
  }

  void Stop(bool reportAborted) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
      reportOnStop_ = reportAborted;
      curl_multi_wakeup(multi_);
    }
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    leftovers_.clear();
  }

 private:
  void Run() {
    std::uint64_t handledAbortBelow = 0;
    for (;;) {
      std::vector<RequestPtr> fresh;
      std::uint64_t abortBelow;
      bool stop, report;
      {
        std::lock_guard lock(mutex_);
        fresh.swap(incoming_);
        abortBelow = abortBelow_;
        stop = stopping_;
        report = reportOnStop_;
      }
      for (auto& r : fresh) {
        if (r->id < abortBelow) Finish(std::move(r), Outcome::Aborted);
        else Start(std::move(r));
      }
      if (abortBelow > handledAbortBelow) {
        handledAbortBelow = abortBelow;
        for (auto it = active_.begin(); it != active_.end();) {
          if (it->second->id < abortBelow) {
            RequestPtr r = std::move(it->second);
            it = active_.erase(it);
            Detach(*r);
            Finish(std::move(r), Outcome::Aborted);
          } else {
            ++it;
          }
        }
      }
      if (stop) {
        for (auto& [easy, r] : active_) {
          Detach(*r);
          if (report) Finish(std::move(r), Outcome::Aborted);
          else leftovers_.push_back(std::move(r));
        }
        active_.clear();
        return;
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        RequestPtr r = std::move(it->second);
        active_.erase(it);
        Classify(*r, msg->data.result);
        Detach(*r);
        Deliver(std::move(r));
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void Start(RequestPtr r) {
    r->easy = curl_easy_init();
    if (!r->easy) {
      r->errorMessage = "Could not start the HTTP transfer";
      return Finish(std::move(r), Outcome::Error);
    }
    r->headers = curl_slist_append(r->headers, "Cache-Control: no-cache");
    r->headers = curl_slist_append(r->headers, "Pragma: no-cache");
    static const std::string agent = kz::Application::productName() + "/" + kz::Application::version();
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r->timeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r->timeoutMs);  // covers the body as it streams
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, r.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      r->errorMessage = "Could not start the HTTP transfer";
      r->ReleaseCurl();
      return Finish(std::move(r), Outcome::Error);
    }
    active_.emplace(e, std::move(r));
  }

  void Detach(Request& r) {
    if (r.easy) curl_multi_remove_handle(multi_, r.easy);
    r.ReleaseCurl();
  }

  static void Finish(RequestPtr r, Outcome outcome) {
    r->outcome = outcome;
    r->body.clear();
    Deliver(std::move(r));
  }

  std::mutex mutex_;
  std::vector<RequestPtr> incoming_;
  std::uint64_t nextId_ = 1;
  std::uint64_t abortBelow_ = 0;
  bool stopping_ = false;
  bool reportOnStop_ = false;

  CURLM* multi_ = nullptr;
  std::map<CURL*, RequestPtr> active_;  // transfer thread only
  std::vector<RequestPtr> leftovers_;   // handed back to Stop's caller after the join
  std::thread thread_;
};

std::mutex gThreadMutex;
std::unique_ptr<TransferThread>& Transfers() {
  static std::unique_ptr<TransferThread> t;
  return t;
}

// Only absolute http and https addresses go out; anything else fails on the next drain.
bool AllowedScheme(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

void Send(RequestPtr r) {
  if (!AllowedScheme(r->url)) {
    r->errorMessage = "Refused \"" + r->url + "\": only http and https addresses are fetched";
    r->outcome = Outcome::Error;
    return Deliver(std::move(r));
  }
  std::lock_guard lock(gThreadMutex);
  auto& t = Transfers();
  if (!t) t = std::make_unique<TransferThread>();
  t->Submit(std::move(r));
}

}  // namespace

void LentroAdAdc::FetchLentroAdcInfo(const std::string& packageName, const std::string& channelName,
                                     std::function<void(const SimpleWebview::WebAdInfo&)> onSuccess,
                                     std::function<void(const std::string&)> onFail) {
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
  auto r = std::make_shared<Request>();
  r->url = uri;
  r->timeoutMs = kJsonTimeoutMs;
  r->maxBytes = kMaxJsonBytes;
  r->onJson = std::move(onSuccess);
  r->onFail = std::move(onFail);
  Send(std::move(r));
}

void LentroAdAdc::HTTPFetchTexture(const std::string& url, std::function<void(const Picture&)> onSuccess,
                                   std::function<void(const std::string&)> onFail) {
  auto r = std::make_shared<Request>();
  r->url = url;
  r->timeoutMs = kPictureTimeoutMs;
  r->maxBytes = kMaxPictureBytes;
  r->wantsPicture = true;
  r->onPicture = std::move(onSuccess);
  r->onFail = std::move(onFail);
  Send(std::move(r));
}

std::string LentroAdAdc::HouseAdsUrl(const Query& query) {
  std::string host = kz::Settings::Get(kHostSetting);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty())
    kz::Debug::LogWarning(std::string("[LentroAdAdc] ") + kHostSetting +
                          " is not set; house-ads requests are refused");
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

void LentroAdAdc::AbortAll() {
  std::lock_guard lock(gThreadMutex);
  if (auto& t = Transfers()) t->AbortAll();
}

void LentroAdAdc::Shutdown() {
  std::unique_ptr<TransferThread> t;
  {
    std::lock_guard lock(gThreadMutex);
    t = std::move(Transfers());
  }
  if (!t) return;
  t->AbortAll();
  t->Stop(true);
}

std::string LentroAdAdc::TrimReply(std::string text) {
  while (!text.empty()) {
    char c = text.back();
    if (c != '\r' && c != '\n' && c != ' ' && c != ';' && c != ',') break;
    text.pop_back();
  }
  return text;
}

bool LentroAdAdc::LooksLikeJsonObject(const std::string& trimmed) {
  return !trimmed.empty() && trimmed.front() == '{' && trimmed.back() == '}';
}
