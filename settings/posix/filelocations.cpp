// The player's files on POSIX: the XDG folders under the home folder, made
// with mode 0700, and the running program's path from /proc.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "settings/filelocations.h"
#include "settings/playerfolders.h"

namespace fs = std::filesystem;

namespace sedma {
namespace {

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

}  // namespace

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

PlayerFiles InstalledPlayerFiles(const PlayerEnvironment& environment) {
  std::string home = Usable(environment.home) ? *environment.home : environment.accountHome;
  if (home.empty() || home[0] != '/') throw NoHomeFolder();
  fs::path config = BaseFolder(environment.xdgConfigHome, home, ".config");
  fs::path data = BaseFolder(environment.xdgDataHome, home, ".local/share");
  return PlayerFiles{(config / kFolderName / "sedma.ini").lexically_normal().string(),
                     (data / kFolderName / "ram.dat").lexically_normal().string()};
}

std::string MakePlayerFolder(const fs::path& folder) {
  if (folder.empty() || folder == folder.root_path()) return "";
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return "";
    return folder.string() + ": " + std::strerror(ENOTDIR);
  }
  // A file in the place of a folder higher up is named, not the folder below it.
  if (errno != ENOENT && errno != ENOTDIR) return folder.string() + ": " + std::strerror(errno);
  std::string parent = MakePlayerFolder(folder.parent_path());
  if (!parent.empty()) return parent;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return folder.string() + ": " + std::strerror(errno);
  }
  return "";
}

std::string RunningExecutable() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace sedma
