// The engine's HTTP client over libcurl: one background thread drives every transfer side by
// side through a curl multi handle. Requests come in through a locked queue; results go back
// through MainThread::Post, and the thread never runs or destroys a completion. libcurl is opened
// on the first request, not at start (see platform/core/SharedLibrary.h); without it every
// request fails as a network error.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/SharedLibrary.h"
#include "platform/device/Application.h"
#include "platform/net/Http.h"

namespace kz {
namespace {

// The sixth redirect ends the transfer as an error. The type has to stay long: curl_easy_setopt is
// variadic and reads a long for this option.
constexpr long kMaxRedirects = 5;

// The libcurl functions the client calls.
struct Curl {
  // decltype takes just the signatures from curl's header, so naming the functions here creates no
  // link dependency; the pointers are filled at run time by BindCurl.
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_wakeup) multi_wakeup;
  decltype(&::curl_multi_cleanup) multi_cleanup;
};

// The chain stops at the first symbol that cannot be bound and yields false, so a table counts as
// usable only when every pointer in it was set. A function added to Curl needs its line here too.
bool BindCurl(SharedLibrary& lib, Curl& c) {
  return lib.Bind(c.global_init, "curl_global_init") && lib.Bind(c.easy_init, "curl_easy_init") &&
         lib.Bind(c.easy_setopt, "curl_easy_setopt") && lib.Bind(c.easy_getinfo, "curl_easy_getinfo") &&
         lib.Bind(c.easy_strerror, "curl_easy_strerror") && lib.Bind(c.easy_cleanup, "curl_easy_cleanup") &&
         lib.Bind(c.slist_append, "curl_slist_append") && lib.Bind(c.slist_free_all, "curl_slist_free_all") &&
         lib.Bind(c.multi_init, "curl_multi_init") && lib.Bind(c.multi_add_handle, "curl_multi_add_handle") &&
         lib.Bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
         lib.Bind(c.multi_perform, "curl_multi_perform") && lib.Bind(c.multi_info_read, "curl_multi_info_read") &&
         lib.Bind(c.multi_poll, "curl_multi_poll") && lib.Bind(c.multi_wakeup, "curl_multi_wakeup") &&
         lib.Bind(c.multi_cleanup, "curl_multi_cleanup");
}

struct Request {
  // Given by TransferThread::Submit under its lock, counting from 1; a request that fails before
  // that keeps 0.
  std::uint64_t id = 0;
  HttpRequest request;
  HttpDone done;  // touched only on the main thread

  // Touched only on the transfer thread while the request is in flight.
  CURL* easy = nullptr;
  // curl does not copy this list, so it must live as long as the easy handle that was given it.
  curl_slist* headers = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  bool connected = false;
  bool tooLarge = false;

  HttpResponse response;  // written once before the hand-over to the main loop

  // The easy handle goes first because it still refers to the header list. Both pointers are
  // reset, so a second call does nothing. A handle that was added to the multi handle must be
  // removed from it before this; Detach keeps that order.
  void ReleaseCurl(const Curl& curl) {
    if (easy) curl.easy_cleanup(easy);
    if (headers) curl.slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }
};
using RequestPtr = std::shared_ptr<Request>;

// The last reference moves into the posted work, so the completion dies on the main thread.
void Deliver(RequestPtr r) {
  MainThread::Post([r = std::move(r)] {
    // Moved into a local, so the completion and whatever it captured are destroyed when this work
    // ends, not whenever the last reference to the request goes.
    HttpDone done = std::move(r->done);
    r->done = nullptr;
    if (done) done(std::move(r->response));
  });
}

// Ends a request that has no reply to hand over. The body is cleared because an aborted transfer
// may have received part of one; status stays 0, since only a finished transfer sets it.
void Finish(RequestPtr r, HttpState state, std::string error = {}) {
  r->response.state = state;
  r->response.body.clear();
  r->response.error = std::move(error);
  Deliver(std::move(r));
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Request*>(user);
  const size_t len = size * count;
  // Checked before appending, so the body never grows past the limit. With maxBytes 1048576 and
  // 1048000 bytes held, a chunk of 576 still fits and one of 577 ends the transfer. tooLarge lets
  // Classify tell this from other write errors.
  if (r->response.body.size() + len > r->request.maxBytes) {
    r->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  r->response.body.append(data, len);
  return len;
}

// Called once the connection (and any TLS handshake) is up, before the request goes out:
// it separates a connection timeout from a server that is slow to answer.
int OnConnected(void* user, char*, char*, int, int) {
  static_cast<Request*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

// Turns curl's result into the response. It needs the easy handle still alive, so it runs before
// Detach. Any status code, 404 included, arrives as CURLE_OK and counts as Finished; on every
// other result the partial body is dropped.
void Classify(const Curl& curl, Request& r, CURLcode rc) {
  HttpResponse& out = r.response;
  if (rc == CURLE_OK) {
    curl.easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &out.status);
    out.state = HttpState::Finished;
    return;
  }
  out.body.clear();
  // curl reports both time limits with this one code; the flag set by OnConnected decides which of
  // them it was.
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    out.state = r.connected ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
    return;
  }
  out.state = HttpState::Error;
  if (rc == CURLE_WRITE_ERROR && r.tooLarge) {
    out.error = "The reply is larger than " + std::to_string(r.request.maxBytes) + " bytes";
  } else {
    // The error buffer holds the more specific text but may be empty; then curl's general text for
    // the code is used.
    out.error = r.errbuf[0] ? r.errbuf : curl.easy_strerror(rc);
  }
  out.detail = std::string("curl error ") + std::to_string(static_cast<int>(rc)) + ": " + curl.easy_strerror(rc);
}

// Owns the multi handle and the one thread that drives it. Other threads only leave requests, an
// abort mark or the stop flag under mutex_ and wake the poll; Run picks them up together on its
// next round. The Curl table is held by reference and must outlive this object.
class TransferThread {
 public:
  explicit TransferThread(const Curl& curl) : curl_(curl) {
    static std::once_flag once;
    // Once per process, although a new TransferThread is made when requests follow a Shutdown.
    std::call_once(once, [&curl] { curl.global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_.multi_init();
    // Started last, since Run uses multi_ straight away.
    thread_ = std::thread([this] { Run(); });
  }

  // Without a prior Stop(true) (the end of the process) unfinished requests are dropped
  // unreported, on the thread that ends this.
  ~TransferThread() { Stop(false); }

  TransferThread(const TransferThread&) = delete;
  TransferThread& operator=(const TransferThread&) = delete;

  void Submit(RequestPtr r) {
    std::lock_guard lock(mutex_);
    r->id = nextId_++;
    incoming_.push_back(std::move(r));
    curl_.multi_wakeup(multi_);
  }

  void AbortAll() {
    std::lock_guard lock(mutex_);
    // Marks every id given out so far. After ids 1 to 3, nextId_ is 4 and so is the mark: 1, 2 and
    // 3 are aborted, while the next request gets 4 and is not below it.
    abortBelow_ = nextId_;
    curl_.multi_wakeup(multi_);
  }

  void Stop(bool reportAborted) {
    {
      std::lock_guard lock(mutex_);
      // A later call returns here, so the destructor does nothing more after Stop(true).
      if (stopping_) return;
      stopping_ = true;
      reportOnStop_ = reportAborted;
      curl_.multi_wakeup(multi_);
    }
    // Joined with the lock released, because Run needs the mutex to see the stop flag. Only after
    // the join may the multi handle be cleaned up.
    if (thread_.joinable()) thread_.join();
    curl_.multi_cleanup(multi_);
    multi_ = nullptr;
    // Requests dropped unreported are released here, on the caller's thread, as their completions
    // must not die on the transfer thread.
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
        // Submitted before the abort but not yet started: it completes without touching the
        // network.
        if (r->id < abortBelow) Finish(std::move(r), HttpState::Aborted);
        else Start(std::move(r));
      }
      if (abortBelow > handledAbortBelow) {
        handledAbortBelow = abortBelow;
        for (auto it = active_.begin(); it != active_.end();) {
          if (it->second->id < abortBelow) {
            RequestPtr r = std::move(it->second);
            it = active_.erase(it);
            Detach(*r);
            Finish(std::move(r), HttpState::Aborted);
          } else {
            ++it;
          }
        }
      }
      // Comes after the fresh requests were started, so they are in active_ too and end the same
      // way as the rest.
      if (stop) {
        for (auto& [easy, r] : active_) {
          Detach(*r);
          if (report) Finish(std::move(r), HttpState::Aborted);
          else leftovers_.push_back(std::move(r));
        }
        active_.clear();
        return;
      }

      int running = 0;
      curl_.multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_.multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        RequestPtr r = std::move(it->second);
        active_.erase(it);
        // The message belongs to curl and is invalid once the handle is removed, so its result is
        // read before Detach.
        Classify(curl_, *r, msg->data.result);
        Detach(*r);
        Deliver(std::move(r));
      }
      // A wakeup sent before this call makes it return at once, so work queued since the lock was
      // released is not left waiting for the full second.
      curl_.multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void Start(RequestPtr r) {
    r->easy = curl_.easy_init();
    if (!r->easy) return Finish(std::move(r), HttpState::Error, "Could not start the HTTP transfer");
    if (r->request.noCache) {
      r->headers = curl_.slist_append(r->headers, "Cache-Control: no-cache");
      r->headers = curl_.slist_append(r->headers, "Pragma: no-cache");
    }
    static const std::string agent = Application::productName() + "/" + Application::version();
    CURL* e = r->easy;
    curl_.easy_setopt(e, CURLOPT_URL, r->request.url.c_str());
    curl_.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // AllowedScheme sees only the first address; this holds redirects to the same two schemes.
    curl_.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r->request.connectTimeoutMs);
    curl_.easy_setopt(e, CURLOPT_TIMEOUT_MS, r->request.timeoutMs);  // covers the body as it streams
    if (r->headers) curl_.easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl_.easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // curl keeps the raw pointers to this buffer and to the request, without owning them. The
    // reference in active_ keeps the request alive until Detach has released the handle.
    curl_.easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf);
    curl_.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_.easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_.easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_.easy_setopt(e, CURLOPT_PREREQDATA, r.get());
    if (curl_.multi_add_handle(multi_, e) != CURLM_OK) {
      r->ReleaseCurl(curl_);
      return Finish(std::move(r), HttpState::Error, "Could not start the HTTP transfer");
    }
    active_.emplace(e, std::move(r));
  }

  // Removal from the multi handle must come before the cleanup of the easy handle.
  void Detach(Request& r) {
    if (r.easy) curl_.multi_remove_handle(multi_, r.easy);
    r.ReleaseCurl(curl_);
  }

  const Curl& curl_;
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

bool AllowedScheme(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(std::string library) : library_(std::move(library)) {}

  void Get(HttpRequest request, HttpDone done) override {
    auto r = std::make_shared<Request>();
    r->request = std::move(request);
    r->done = std::move(done);
    if (!AllowedScheme(r->request.url)) {
      // Built before the call, since r is moved away in the same argument list.
      const std::string refused = "Refused \"" + r->request.url + "\": only http and https addresses are fetched";
      return Finish(std::move(r), HttpState::Error, refused);
    }
    std::lock_guard lock(mutex_);
    // The thread is made on first use and again after Shutdown. When the library cannot be loaded
    // transfers_ stays null, and this request ends as an Error.
    if (!transfers_) {
      std::string why;
      const Curl* curl = LoadLibraryOnce<Curl>(library_, BindCurl, "HTTP requests fail", &why);
      if (!curl) return Finish(std::move(r), HttpState::Error, "Cannot load " + library_ + ": " + why);
      transfers_ = std::make_unique<TransferThread>(*curl);
    }
    transfers_->Submit(std::move(r));
  }

  void AbortAll() override {
    std::lock_guard lock(mutex_);
    if (transfers_) transfers_->AbortAll();
  }

  void Shutdown() override {
    // Taken out under the lock but stopped outside it, so a Get on another thread need not wait
    // for the join; it finds no transfers_ and starts a new one.
    std::unique_ptr<TransferThread> t;
    {
      std::lock_guard lock(mutex_);
      t = std::move(transfers_);
    }
    if (!t) return;
    t->AbortAll();
    t->Stop(true);
  }

 private:
  const std::string library_;
  std::mutex mutex_;
  std::unique_ptr<TransferThread> transfers_;
};

}  // namespace

std::shared_ptr<HttpClient> MakeCurlHttpClient(std::string library) {
  return std::make_shared<CurlHttpClient>(std::move(library));
}

}  // namespace kz
