// The rule that says where the program's files are: beside the executable or,
// installed, in the prefix's share/sedma and the player's XDG folders.
#include "settings/filelocations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/wholefile.h"
#include "settings/settingsfile.h"

namespace fs = std::filesystem;

namespace sedma {
namespace {

constexpr const char* kMarkerFile = "data.dta";  // the data file every run needs
constexpr const char* kFolderName = "sedma";

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Only an absolute path counts: a relative one would depend on the working
// directory, so an empty or relative value is ignored.
bool Usable(const std::optional<std::string>& path) { return path && !path->empty() && (*path)[0] == '/'; }

std::string BaseFolder(const std::optional<std::string>& variable, const std::string& home, const char* fallback) {
  if (Usable(variable)) return *variable;
  return (fs::path(home) / fallback).string();
}

std::string MakeFolder(const fs::path& folder) {
  if (folder.empty() || folder == folder.root_path()) return "";
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return "";
    return folder.string() + ": " + std::strerror(ENOTDIR);
  }
  // A file in the place of a folder higher up is named, not the folder below it.
  if (errno != ENOENT && errno != ENOTDIR) return folder.string() + ": " + std::strerror(errno);
  std::string parent = MakeFolder(folder.parent_path());
  if (!parent.empty()) return parent;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return folder.string() + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace

std::string FileLocations::DataFile(const std::string& name) const { return (fs::path(dataFolder) / name).string(); }

PlayerEnvironment PlayerEnvironment::Current() {
  PlayerEnvironment environment;
  environment.home = Variable("HOME");
  environment.xdgConfigHome = Variable("XDG_CONFIG_HOME");
  environment.xdgDataHome = Variable("XDG_DATA_HOME");
  if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
    environment.accountHome = account->pw_dir;
  }
  return environment;
}

FileLocations LocateFiles(const std::string& executable, const PlayerEnvironment& environment,
                          const std::string& dataFromExecutable) {
  const fs::path folder = fs::path(executable).parent_path();
  FileLocations locations;
  // Whatever stands there: a data.dta that cannot be read is refused when
  // the game reads it, not taken for an installed program's.
  if (NamePresent((folder / kMarkerFile).string())) {
    locations.dataFolder = folder.string();
    locations.settingsFile = SettingsPathFor(executable);
    locations.ramFile = (folder / "ram.dat").string();
    return locations;
  }
  locations.installed = true;
  locations.dataFolder = (folder / dataFromExecutable).lexically_normal().string();
  if (locations.dataFolder.size() > 1 && locations.dataFolder.back() == '/') locations.dataFolder.pop_back();
  std::string home = Usable(environment.home) ? *environment.home : environment.accountHome;
  if (home.empty() || home[0] != '/') throw NoHomeFolder();
  fs::path config = BaseFolder(environment.xdgConfigHome, home, ".config");
  fs::path data = BaseFolder(environment.xdgDataHome, home, ".local/share");
  locations.settingsFile = (config / kFolderName / "sedma.ini").lexically_normal().string();
  locations.ramFile = (data / kFolderName / "ram.dat").lexically_normal().string();
  return locations;
}

std::string RunningExecutable() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string MakePlayerFolders(const FileLocations& locations) {
  if (!locations.installed) return "";
  std::string failure = MakeFolder(fs::path(locations.settingsFile).parent_path());
  if (!failure.empty()) return failure;
  return MakeFolder(fs::path(locations.ramFile).parent_path());
}

}  // namespace sedma
