// The rule that says where the program's files are: beside the executable or,
// installed, in the installation's data folder and the player's own folders
// (which the system names: posix/, windows/ filelocations.cpp).
#include "settings/filelocations.h"

#include <filesystem>

#include "runtime/utf8path.h"
#include "runtime/wholefile.h"
#include "settings/playerfolders.h"
#include "settings/settingsfile.h"

// The build gives the installed layout's value (settings/CMakeLists.txt).
#ifndef SEDMA_INSTALLED_DATA_FROM_EXECUTABLE
#define SEDMA_INSTALLED_DATA_FROM_EXECUTABLE "../share/sedma"
#endif

namespace fs = std::filesystem;

namespace sedma {

const char* const kInstalledDataFromExecutable = SEDMA_INSTALLED_DATA_FROM_EXECUTABLE;
namespace {

constexpr const char* kMarkerFile = "data.dta";  // the data file every run needs

}  // namespace

std::string FileLocations::DataFile(const std::string& name) const { return TextOf(PathOf(dataFolder) / PathOf(name)); }

FileLocations LocateFiles(const std::string& executable, const PlayerEnvironment& environment,
                          const std::string& dataFromExecutable) {
  const fs::path folder = PathOf(executable).parent_path();
  FileLocations locations;
  // Whatever stands there: a data.dta that cannot be read is refused when
  // the game reads it, not taken for an installed program's.
  if (NamePresent(TextOf(folder / kMarkerFile))) {
    locations.dataFolder = TextOf(folder);
    locations.settingsFile = SettingsPathFor(executable);
    locations.ramFile = TextOf(folder / "ram.dat");
    return locations;
  }
  locations.installed = true;
  locations.dataFolder = TextOf((folder / PathOf(dataFromExecutable)).lexically_normal());
  if (locations.dataFolder.size() > 1 && locations.dataFolder.back() == '/') locations.dataFolder.pop_back();
  PlayerFiles files = InstalledPlayerFiles(environment);
  locations.settingsFile = std::move(files.settingsFile);
  locations.ramFile = std::move(files.ramFile);
  return locations;
}

std::string MakePlayerFolders(const FileLocations& locations) {
  if (!locations.installed) return "";
  std::string failure = MakePlayerFolder(PathOf(locations.settingsFile).parent_path());
  if (!failure.empty()) return failure;
  return MakePlayerFolder(PathOf(locations.ramFile).parent_path());
}

}  // namespace sedma
