// Run-time libraries on Windows: LoadLibraryExW searching only the program's
// own folder and the system's, GetProcAddress, and the system's reason in
// UTF-8.
#include "runtime/sharedlibrary.h"

#include <windows.h>

namespace sedma {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  }
  return wide;
}

std::string Utf8(const wchar_t* wide, int length) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// "NAME: the system's message", as the dynamic loader says it elsewhere.
std::string Reason(const std::string& fileName, DWORD error) {
  wchar_t* message = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length > 0 ? Utf8(message, static_cast<int>(length)) : "error " + std::to_string(error);
  if (message != nullptr) ::LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return fileName + ": " + text;
}

}  // namespace

SharedLibrary SharedLibrary::Open(const std::string& fileName, std::string* reason) {
  SharedLibrary library;
  // Neither the working folder nor PATH: a library planted in the folder a
  // player opens a file from must not be loaded in place of ours.
  library.handle_ = ::LoadLibraryExW(Wide(fileName).c_str(), nullptr,
                                     LOAD_LIBRARY_SEARCH_DEFAULT_DIRS | LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (library.handle_ == nullptr && reason != nullptr) *reason = Reason(fileName, ::GetLastError());
  return library;
}

void* SharedLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace sedma
