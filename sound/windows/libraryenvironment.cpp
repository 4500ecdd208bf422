// The audio libraries' environment on Windows: the C runtime's environment,
// which OpenAL Soft's getenv reads, and a configuration file of a random
// name in the user's own temporary folder. There is no ALSA to quiet.
#define _CRT_RAND_S
#include "sound/libraryenvironment.h"

#include <stdlib.h>
#include <windows.h>

#include <cstdio>

#include "runtime/windows/widetext.h"

namespace sedma {
namespace {

// A name nobody can guess ahead: 64 bits from the system's random source.
bool RandomName(std::wstring& name) {
  unsigned int high = 0;
  unsigned int low = 0;
  if (rand_s(&high) != 0 || rand_s(&low) != 0) return false;
  wchar_t text[32];
  std::swprintf(text, 32, L"sedma-openal-%08x%08x.ini", high, low);
  name = text;
  return true;
}

}  // namespace

void SetLibraryVariable(const char* name, const std::string& value) {
  // Through the C runtime, which keeps its own copy beside the system's.
  ::_wputenv_s(WideText(name).c_str(), WideText(value).c_str());
}

void UnsetLibraryVariable(const char* name) { ::_wputenv_s(WideText(name).c_str(), L""); }

// Created new (never one that is there already) in the user's temporary
// folder, which other users cannot write; removed when the setup ends. A
// killed run leaves the small file to the system's clean-up of that folder.
PrivateConfiguration::PrivateConfiguration(const std::string& text) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::wstring name;
    if (!RandomName(name)) return;
    const std::wstring path = std::wstring(folder, length) + name;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return;
    }
    DWORD written = 0;
    const bool whole =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    ::CloseHandle(file);
    if (!whole) {
      ::DeleteFileW(path.c_str());
      return;
    }
    path_ = Utf8Text(path);
    return;
  }
}

PrivateConfiguration::~PrivateConfiguration() {
  if (!path_.empty()) ::DeleteFileW(WideText(path_).c_str());
}

void QuietAlsa() {}

}  // namespace sedma
