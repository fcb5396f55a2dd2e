#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace kz {

bool SharedLibrary::Open(const std::string& soname, Scope scope) {
  soname_ = soname;
  scope_ = scope;
  dlerror();
  handle_ = dlopen(soname.c_str(), RTLD_NOW | (scope == Scope::Global ? RTLD_GLOBAL : RTLD_LOCAL));
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : "cannot be opened";
    return false;
  }
  return true;
}

void* SharedLibrary::Find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (!symbol) {
    const char* why = dlerror();
    error_ = std::string("no function ") + name + " in " + soname_ + (why ? std::string(": ") + why : "");
    return nullptr;
  }
  // The library has it; in the global scope the first definition is the one a linked program
  // would call (a preloaded wrapper's, else the library's own).
  if (scope_ == Scope::Global)
    if (void* first = dlsym(RTLD_DEFAULT, name)) return first;
  return symbol;
}

}  // namespace kz
