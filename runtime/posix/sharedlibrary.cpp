// Run-time libraries through the dynamic loader: dlopen, dlsym and dlerror's
// reason.
#include "runtime/sharedlibrary.h"

#include <dlfcn.h>

namespace sedma {

SharedLibrary SharedLibrary::Open(const std::string& fileName, std::string* reason) {
  SharedLibrary library;
  // Local: its symbols stay out of the search of every other library.
  library.handle_ = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle_ == nullptr && reason != nullptr) {
    const char* why = ::dlerror();
    *reason = why != nullptr ? why : fileName;
  }
  return library;
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ == nullptr ? nullptr : ::dlsym(handle_, name); }

}  // namespace sedma
