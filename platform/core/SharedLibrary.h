#pragma once
// Libraries the engine opens at run time, when first needed, instead of at start: libcurl, OpenSSL's
// libcrypto and SDL_mixer each bring dozens of shared objects that a headless run never uses, and
// every one costs start-up time. A backend lists the functions it calls in a table of pointers
// (typed from the library's own header) and loads the table once; a library or a function that
// is missing gives no table and a reason, and the backend falls back.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/log/Log.h"

namespace kz {

class SharedLibrary {
 public:
  // Local: the library's functions are looked up in it (and what it depends on) alone. Global:
  // it joins the process's global scope and functions are looked up there, so one defined by a
  // preloaded library (LD_PRELOAD) comes first, as it would had the library been linked.
  enum class Scope { Local, Global };

  // Opens `soname` for good (it is never closed: the libraries keep global state and exit
  // handlers). False with `error()` set when it cannot be opened.
  bool Open(const std::string& soname, Scope scope = Scope::Local);

  // Points `fn` at the library's function `name`; false (and `error()` names it) when missing.
  template <class F>
  bool Bind(F& fn, const char* name) {
    fn = reinterpret_cast<F>(Find(name));
    return fn != nullptr;
  }

  const std::string& error() const { return error_; }

 private:
  void* Find(const char* name);

  void* handle_ = nullptr;
  Scope scope_ = Scope::Local;
  std::string soname_;
  std::string error_;
};

// The table `Api` loaded from `soname` by `bind` (which Binds every pointer and returns false when
// one is missing), once per name and thread-safe: later calls get the same table, or null again.
// On the first failure `*error` (if given) says why, and when `consequence` is not empty one line
// is logged: "Cannot load SONAME (why): CONSEQUENCE".
template <class Api>
const Api* LoadLibraryOnce(const std::string& soname, bool (*bind)(SharedLibrary&, Api&),
                           const std::string& consequence, std::string* error = nullptr,
                           SharedLibrary::Scope scope = SharedLibrary::Scope::Local) {
  struct Entry {
    std::unique_ptr<Api> api;
    std::string error;
  };
  // Never destroyed: clients held by other statics use the tables until the process is gone.
  static auto* mutex = new std::mutex;
  static auto* loaded = new std::map<std::string, Entry>;
  std::lock_guard lock(*mutex);
  auto found = loaded->find(soname);
  if (found == loaded->end()) {
    Entry entry;
    SharedLibrary library;
    auto api = std::make_unique<Api>();
    if (library.Open(soname, scope) && bind(library, *api)) {
      entry.api = std::move(api);
    } else {
      entry.error = library.error();
      if (!consequence.empty()) Debug::LogError("Cannot load " + soname + " (" + entry.error + "): " + consequence);
    }
    found = loaded->emplace(soname, std::move(entry)).first;
  }
  if (!found->second.api && error) *error = found->second.error;
  return found->second.api.get();
}

}  // namespace kz
