#pragma once
// Where the program's files are. When the data files stand beside the
// executable (the build's run folder, a copy on a USB stick) everything stays
// there; otherwise the program is installed: it reads its data from its
// prefix's share/sedma (on Windows the installation's data folder) and keeps
// the player's settings and memory image in the player's own XDG folders (on
// Windows the roaming application data, %APPDATA%\sedma), whoever runs it.
// Never the working directory.
#include <optional>
#include <stdexcept>
#include <string>

namespace sedma {

// The data folder relative to the folder of the installed executable, as the
// build installs them ("../share/sedma"; "data" on Windows). A variable, not
// the build's macro, so that every caller gets the build's value.
extern const char* const kInstalledDataFromExecutable;

struct FileLocations {
  bool installed = false;
  std::string dataFolder;    // data.dta, sounds.dat, czech.obt
  std::string settingsFile;  // the settings file
  std::string ramFile;       // ram.dat

  // The full path of a data file.
  std::string DataFile(const std::string& name) const;
};

// What the player's environment says; unset variables are empty.
struct PlayerEnvironment {
  std::optional<std::string> home;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> xdgDataHome;
  // The home folder of the account (the password database), for a HOME that
  // is unset or unusable.
  std::string accountHome;
  // Windows: the roaming application data folder of the account
  // (FOLDERID_RoamingAppData, or APPDATA where the shell names none).
  std::optional<std::string> appData = std::nullopt;

  static PlayerEnvironment Current();
};

// Neither HOME nor the account names an absolute home folder.
class NoHomeFolder : public std::runtime_error {
 public:
  NoHomeFolder() : std::runtime_error("no home folder") {}
};

// executable: the running program's absolute path, symbolic links resolved.
// Throws NoHomeFolder when installed and no home folder is known.
FileLocations LocateFiles(const std::string& executable, const PlayerEnvironment& environment,
                          const std::string& dataFromExecutable = kInstalledDataFromExecutable);

// The running program's absolute path (/proc/self/exe; on Windows the
// module's file name).
std::string RunningExecutable();

// Makes the folders of the settings file and of ram.dat when installed, each
// missing level with mode 0700 (on Windows with the permissions the account's
// folder gives; folders that exist are left as they are).
// Returns "" or "FOLDER: reason" for the folder that cannot be made.
std::string MakePlayerFolders(const FileLocations& locations);

}  // namespace sedma
