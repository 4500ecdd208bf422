// The player's files on Windows: the roaming application data folder
// (%APPDATA%\sedma), made when missing, and the running program's path from
// its module.
#include <windows.h>
// After windows.h, whose types they use.
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "runtime/filereason.h"
#include "runtime/utf8path.h"
#include "runtime/windows/systemerror.h"
#include "settings/filelocations.h"
#include "settings/playerfolders.h"

namespace fs = std::filesystem;

namespace sedma {
namespace {

constexpr const wchar_t* kFolderName = L"sedma";

std::optional<std::string> RoamingAppData() {
  PWSTR folder = nullptr;
  std::optional<std::string> found;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
    found = Utf8Text(folder);
  }
  ::CoTaskMemFree(folder);
  if (found && !found->empty()) return found;
  if (const wchar_t* variable = ::_wgetenv(L"APPDATA")) return Utf8Text(variable);
  return std::nullopt;
}

std::string Failure(const fs::path& folder, int reason) { return TextOf(folder) + ": " + FileReasonText(reason); }

}  // namespace

PlayerEnvironment PlayerEnvironment::Current() {
  PlayerEnvironment environment;
  environment.appData = RoamingAppData();
  return environment;
}

PlayerFiles InstalledPlayerFiles(const PlayerEnvironment& environment) {
  // A relative folder would depend on the working folder.
  if (!environment.appData || !PathOf(*environment.appData).is_absolute()) throw NoHomeFolder();
  fs::path folder = (PathOf(*environment.appData) / kFolderName).lexically_normal();
  return PlayerFiles{TextOf(folder / L"sedma.ini"), TextOf(folder / L"ram.dat")};
}

std::string MakePlayerFolder(const fs::path& folder) {
  if (folder.empty() || folder == folder.root_path()) return "";
  DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "" : Failure(folder, ENOTDIR);
  }
  // A file in the place of a folder higher up is named, not the folder below it.
  DWORD code = ::GetLastError();
  if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return Failure(folder, ErrorNumberOf(code));
  std::string parent = MakePlayerFolder(folder.parent_path());
  if (!parent.empty()) return parent;
  if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return Failure(folder, ErrorNumberOf(::GetLastError()));
  }
  return "";
}

std::string RunningExecutable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      return Utf8Text(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace sedma
