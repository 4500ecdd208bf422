// espeak-ng as the installation carries it: its DLL and its espeak-ng-data
// folder beside the program. Without a path espeak_Initialize would look in
// ESPEAK_DATA_PATH or the registry, where another program's espeak-ng, of
// another version, may have left its own.
#include "speech/espeak/espeakfolders.h"

#include <windows.h>

#include "runtime/windows/widetext.h"
#include "settings/filelocations.h"

namespace sedma {
namespace {

std::wstring ProgramFolder() {
  const std::wstring path = WideText(RunningExecutable());
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// The path in the ANSI code page, through which espeak-ng opens its files;
// empty when a letter of it has no place there.
std::string Ansi(const std::wstring& path) {
  if (path.empty()) return {};
  BOOL lost = FALSE;
  const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), static_cast<int>(path.size()),
                                         nullptr, 0, nullptr, &lost);
  if (size <= 0 || lost) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), static_cast<int>(path.size()), narrow.data(), size,
                        nullptr, nullptr);
  return narrow;
}

}  // namespace

std::string EspeakLibraryName() { return "libespeak-ng.dll"; }

std::optional<std::string> EspeakDataParent() {
  const std::wstring folder = ProgramFolder();
  std::string narrow = Ansi(folder);
  if (narrow.empty() && !folder.empty()) {
    // A folder named in letters of another code page (a user's own name in
    // it): its short name is plain ASCII where the volume keeps short names.
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD length = ::GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (length > 0 && length < shortName.size()) {
      shortName.resize(length);
      narrow = Ansi(shortName);
    }
  }
  // Left to fail at espeak_Initialize, which then says the data is missing.
  return narrow;
}

// MBROLA voices are not looked for: no MBROLA for Windows comes with the
// program, and espeak-ng here is built without it.
std::vector<std::string> MbrolaFolders() { return {}; }

}  // namespace sedma
