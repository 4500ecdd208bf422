// Run-time libraries on Windows: LoadLibraryExW searching only the program's
// own folder and the system's, GetProcAddress, and the system's reason in
// UTF-8.
#include "runtime/sharedlibrary.h"

#include <windows.h>

#include "runtime/windows/systemerror.h"

namespace sedma {
namespace {

// "NAME: the system's message", as the dynamic loader says it elsewhere.
std::string Reason(const std::string& fileName, DWORD error) {
  std::string text = SystemMessage(error);
  return fileName + ": " + (text.empty() ? "error " + std::to_string(error) : text);
}

}  // namespace

SharedLibrary SharedLibrary::Open(const std::string& fileName, std::string* reason) {
  SharedLibrary library;
  // Neither the working folder nor PATH: a library planted in the folder a
  // player opens a file from must not be loaded in place of ours.
  library.handle_ = ::LoadLibraryExW(WideText(fileName).c_str(), nullptr,
                                     LOAD_LIBRARY_SEARCH_DEFAULT_DIRS | LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (library.handle_ == nullptr && reason != nullptr) *reason = Reason(fileName, ::GetLastError());
  return library;
}

void* SharedLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace sedma
