// Where the files are: beside the executable when the data files are there,
// otherwise the prefix's share/sedma and the player's XDG folders, for every
// shape of the environment variables; and the player's folders made private.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/filelocations.h"
#include "support/tempfiles.h"

namespace sedma {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// LocateFiles is given an executable's path, a made-up PlayerEnvironment and the data folder's
// path relative to the executable, and the tests compare the paths it returns as text. Real files
// matter in one respect: data.dta beside the executable switches the result from an installed
// program to a self-contained copy. The later tests pass the result on to MakePlayerFolders, which
// works on the disk, so they point HOME at a TempFolder and check the folders, their modes and the
// error text.
struct InstalledCase {
  const char* name;
  const char* executable;
  // Unset and empty are different inputs here, though the rows expect the same outcome from both.
  std::optional<std::string> home, xdgConfigHome, xdgDataHome;
  // The fallback when HOME is unset, empty or relative; the "defaults" row gives a different one
  // to show that a usable HOME wins.
  const char* accountHome;
  // Taken from the executable's folder: /usr/games with ../share/games/sedma gives
  // /usr/share/games/sedma.
  const char* dataFromExecutable;
  const char* dataFolder;
  const char* settingsFile;
  const char* ramFile;
};

// Stands for a variable that is not in the environment, as against "", which is set but empty.
const std::optional<std::string> kUnset;

TEST(FileLocations, InstalledProgramUsesItsPrefixAndThePlayersFolders) {
  // An XDG folder counts only when it is absolute; "cfg" and "./share" give the same paths as
  // unset ones. The trailing slash of "/data/share/" must not be doubled in the result. The
  // terminal program shares sedma.ini with the windowed one when installed.
  const InstalledCase cases[] = {
      {"defaults", "/usr/bin/sedma", "/home/hana", kUnset, kUnset, "/home/x", "../share/sedma", "/usr/share/sedma",
       "/home/hana/.config/sedma/sedma.ini", "/home/hana/.local/share/sedma/ram.dat"},
      {"relocated prefix", "/opt/hry/bin/sedma", "/home/hana", kUnset, kUnset, "", "../share/sedma",
       "/opt/hry/share/sedma", "/home/hana/.config/sedma/sedma.ini", "/home/hana/.local/share/sedma/ram.dat"},
      {"games folder", "/usr/games/sedma", "/home/hana", kUnset, kUnset, "", "../share/games/sedma",
       "/usr/share/games/sedma", "/home/hana/.config/sedma/sedma.ini", "/home/hana/.local/share/sedma/ram.dat"},
      {"XDG folders set", "/usr/bin/sedma", "/home/hana", "/data/cfg", "/data/share/", "", "../share/sedma",
       "/usr/share/sedma", "/data/cfg/sedma/sedma.ini", "/data/share/sedma/ram.dat"},
      {"XDG folders empty", "/usr/bin/sedma", "/home/hana", "", "", "", "../share/sedma", "/usr/share/sedma",
       "/home/hana/.config/sedma/sedma.ini", "/home/hana/.local/share/sedma/ram.dat"},
      {"XDG folders relative", "/usr/bin/sedma", "/home/hana", "cfg", "./share", "", "../share/sedma",
       "/usr/share/sedma", "/home/hana/.config/sedma/sedma.ini", "/home/hana/.local/share/sedma/ram.dat"},
      {"HOME unset", "/usr/bin/sedma", kUnset, kUnset, kUnset, "/home/ucet", "../share/sedma", "/usr/share/sedma",
       "/home/ucet/.config/sedma/sedma.ini", "/home/ucet/.local/share/sedma/ram.dat"},
      {"HOME empty", "/usr/bin/sedma", "", kUnset, kUnset, "/home/ucet", "../share/sedma", "/usr/share/sedma",
       "/home/ucet/.config/sedma/sedma.ini", "/home/ucet/.local/share/sedma/ram.dat"},
      {"HOME relative", "/usr/bin/sedma", "hana", kUnset, kUnset, "/home/ucet", "../share/sedma", "/usr/share/sedma",
       "/home/ucet/.config/sedma/sedma.ini", "/home/ucet/.local/share/sedma/ram.dat"},
      // root gets its own home's folders like anyone, never files in the prefix.
      {"root", "/usr/bin/sedma", "/root", kUnset, kUnset, "/root", "../share/sedma", "/usr/share/sedma",
       "/root/.config/sedma/sedma.ini", "/root/.local/share/sedma/ram.dat"},
      {"terminal program", "/usr/local/bin/sedma-console", "/home/hana", kUnset, "/x", "", "../share/sedma",
       "/usr/local/share/sedma", "/home/hana/.config/sedma/sedma.ini", "/x/sedma/ram.dat"},
  };
  for (const InstalledCase& c : cases) {
    PlayerEnvironment environment{c.home, c.xdgConfigHome, c.xdgDataHome, c.accountHome};
    // The executables need not exist, but a data.dta beside one on the machine running the test
    // would turn its row into a self-contained copy.
    FileLocations found = LocateFiles(c.executable, environment, c.dataFromExecutable);
    EXPECT_TRUE(found.installed) << c.name;
    EXPECT_EQ(found.dataFolder, c.dataFolder) << c.name;
    EXPECT_EQ(found.DataFile("sounds.dat"), std::string(c.dataFolder) + "/sounds.dat") << c.name;
    EXPECT_EQ(found.settingsFile, c.settingsFile) << c.name;
    EXPECT_EQ(found.ramFile, c.ramFile) << c.name;
  }
}

TEST(FileLocations, WithoutAnyHomeFolderTheInstalledProgramCannotStart) {
  for (const char* accountHome : {"", "relative"}) {
    // Both XDG folders are absolute and would be enough to place the files, yet a home folder is
    // still required.
    PlayerEnvironment environment{kUnset, "/cfg", "/data", accountHome};
    EXPECT_THROW(LocateFiles("/usr/bin/sedma", environment, "../share/sedma"), NoHomeFolder) << accountHome;
  }
}

TEST(FileLocations, DataFilesBesideTheExecutableKeepEverythingThere) {
  TempFolder folder;
  // One byte is enough, since only the file's presence is asked about here.
  WriteBytes(folder.File("data.dta"), "x");
  // The player's folders are named but not used: the copy is self-contained.
  PlayerEnvironment environment{"/home/hana", "/cfg", "/data", "/home/hana"};
  for (const char* name : {"sedma", "sedma-console"}) {
    FileLocations found = LocateFiles(folder.File(name), environment, "../share/sedma");
    EXPECT_FALSE(found.installed) << name;
    EXPECT_EQ(found.dataFolder, folder.path.string()) << name;
    // In a copy the settings file is named after the executable, so the two programs have separate
    // .ini files but share one ram.dat.
    EXPECT_EQ(found.settingsFile, folder.File(name) + ".ini") << name;
    EXPECT_EQ(found.ramFile, folder.File("ram.dat")) << name;
  }
}

TEST(FileLocations, OtherDataFilesBesideTheExecutableDoNotMakeItACopy) {
  // A program installed in a folder that holds other files: only data.dta,
  // which every run needs, marks a self-contained copy.
  TempFolder folder;
  WriteBytes(folder.File("sounds.dat"), "x");
  // A name that merely begins with data.dta must not match.
  fs::create_directory(folder.path / "data.dta.d");
  PlayerEnvironment environment{"/home/hana", kUnset, kUnset, ""};
  EXPECT_TRUE(LocateFiles(folder.File("sedma"), environment, "../share/sedma").installed);
}

// The mask keeps the permission, set-id and sticky bits and drops the file type. If stat fails,
// the check is recorded and the zeroed status gives mode 0.
unsigned Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(FileLocations, PlayerFoldersAreMadePrivateOnFirstUse) {
  TempFolder home;
  PlayerEnvironment environment{home.path.string(), kUnset, kUnset, ""};
  FileLocations found = LocateFiles("/usr/bin/sedma", environment, "../share/sedma");
  fs::create_directory(home.path / ".local");
  // Set explicitly because the mode from create_directory depends on the umask.
  fs::permissions(home.path / ".local", fs::perms(0755));
  EXPECT_EQ(MakePlayerFolders(found), "");
  // The parents made on the way, .config and .local/share, must be private too, not just the last
  // folders.
  for (const char* made : {".config", ".config/sedma", ".local/share", ".local/share/sedma"}) {
    EXPECT_EQ(Mode(home.path / made), 0700u) << made;
  }
  EXPECT_EQ(Mode(home.path / ".local"), 0755u) << "a folder that existed keeps its mode";
  EXPECT_EQ(MakePlayerFolders(found), "") << "a second start finds them";
}

TEST(FileLocations, AFolderThatCannotBeMadeIsNamedInFull) {
  TempFolder home;
  WriteBytes(home.File(".config"), "not a folder");
  PlayerEnvironment environment{home.path.string(), kUnset, kUnset, ""};
  FileLocations found = LocateFiles("/usr/bin/sedma", environment, "../share/sedma");
  // The message names the path that is in the way, .config, and not the .config/sedma that was
  // wanted.
  EXPECT_EQ(MakePlayerFolders(found), home.File(".config") + ": Not a directory");
  // With the first obstacle gone, .local is the only one left, so the second call must name that.
  fs::remove(home.path / ".config");
  WriteBytes(home.File(".local"), "not a folder");
  EXPECT_EQ(MakePlayerFolders(found), home.File(".local") + ": Not a directory");
}

TEST(FileLocations, ACopyBesideItsDataMakesNoFolders) {
  TempFolder folder;
  WriteBytes(folder.File("data.dta"), "x");
  // An otherwise unused home: had any player folder been made, it would show up here.
  TempFolder home;
  PlayerEnvironment environment{home.path.string(), kUnset, kUnset, ""};
  EXPECT_EQ(MakePlayerFolders(LocateFiles(folder.File("sedma"), environment, "../share/sedma")), "");
  EXPECT_TRUE(fs::is_empty(home.path));
}

}  // namespace
}  // namespace sedma
