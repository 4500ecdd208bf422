// Where the player's files are on Windows: beside the program for a copy with
// its data.dta, otherwise the installation's data folder and %APPDATA%\sedma.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/filelocations.h"
#include "settings/settingsfile.h"
#include "support/windows/tempfolder.h"

namespace sedma {
namespace {

using test::Exists;
using test::WidePathOf;
using test::WindowsTempFolder;
using test::WriteBytes;

// Only appData is filled in, so the cases do not depend on the account that runs them. An empty
// optional is a variable that is not set, which is kept apart from one set to an empty string.
PlayerEnvironment WithAppData(std::optional<std::string> appData) {
  PlayerEnvironment environment;
  environment.appData = std::move(appData);
  return environment;
}

TEST(FileLocationsOnWindows, AnInstalledProgramKeepsThePlayersFilesInTheRoamingAppData) {
  const std::string executable = "C:\\Program Files\\sedma\\sedma.exe";
  struct Case {
    const char* appData;
    const char* folder;
  } cases[] = {
      {"C:\\Users\\hana\\AppData\\Roaming", "C:\\Users\\hana\\AppData\\Roaming\\sedma"},
      {"C:\\Users\\hana\\AppData\\Roaming\\", "C:\\Users\\hana\\AppData\\Roaming\\sedma"},
      {"D:\\Profily\\Jiří Dvořák\\AppData\\Roaming", "D:\\Profily\\Jiří Dvořák\\AppData\\Roaming\\sedma"},
  };
  // The second folder ends in a backslash and must still give Roaming\sedma, with no doubled
  // separator. The third carries letters outside ASCII through unchanged.
  for (const Case& c : cases) {
    FileLocations found = LocateFiles(executable, WithAppData(c.appData), "data");
    EXPECT_TRUE(found.installed) << c.appData;
    EXPECT_EQ(found.dataFolder, "C:\\Program Files\\sedma\\data") << c.appData;
    EXPECT_EQ(found.DataFile("sounds.dat"), "C:\\Program Files\\sedma\\data\\sounds.dat") << c.appData;
    EXPECT_EQ(found.settingsFile, std::string(c.folder) + "\\sedma.ini") << c.appData;
    EXPECT_EQ(found.ramFile, std::string(c.folder) + "\\ram.dat") << c.appData;
  }
  // The installation's own layout: the data in its data folder.
  EXPECT_EQ(LocateFiles(executable, WithAppData(cases[0].appData)).dataFolder, "C:\\Program Files\\sedma\\data");
}

TEST(FileLocationsOnWindows, WithoutAnAbsoluteAppDataTheInstalledProgramCannotStart) {
  // Unset, empty, relative, and rooted without a drive: \Users\hana depends on the current drive,
  // so Windows does not count it as absolute.
  for (std::optional<std::string> appData :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("Roaming"),
        std::optional<std::string>("\\Users\\hana")}) {
    // The throw comes from LocateFiles itself, before any folder could be made.
    EXPECT_THROW(LocateFiles("C:\\sedma\\sedma.exe", WithAppData(appData), "data"), NoHomeFolder)
        << appData.value_or("(unset)");
  }
}

TEST(FileLocationsOnWindows, ACopyWithItsDataFileKeepsEverythingBesideIt) {
  WindowsTempFolder folder;
  // An empty data.dta is enough, as its presence decides and not its contents. The sedma.exe named
  // below is never created.
  WriteBytes(folder.File(L"data.dta"), "");
  const std::string executable = folder.File(L"sedma.exe");
  // A usable AppData is given on purpose: the data file beside the program wins over it.
  FileLocations found = LocateFiles(executable, WithAppData("C:\\Users\\hana\\AppData\\Roaming"), "data");
  EXPECT_FALSE(found.installed);
  EXPECT_EQ(found.dataFolder, folder.Path());
  EXPECT_EQ(found.settingsFile, folder.File(L"sedma.ini"));
  EXPECT_EQ(found.ramFile, folder.File(L"ram.dat"));
  // An empty string means success; the folder is already there.
  EXPECT_EQ(MakePlayerFolders(found), "");
}

TEST(FileLocationsOnWindows, ThePlayersFolderIsMadeWhenMissing) {
  WindowsTempFolder folder;
  // The test creates neither Roaming nor nový, so the call has to make the parents as well as
  // sedma.
  const std::string appData = folder.File(L"Roaming\\nový");
  FileLocations found = LocateFiles("C:\\sedma\\sedma.exe", WithAppData(appData), "data");
  ASSERT_EQ(MakePlayerFolders(found), "");
  DWORD attributes = ::GetFileAttributesW(WidePathOf(appData + "\\sedma").c_str());
  // This must come before the directory check: INVALID_FILE_ATTRIBUTES has every bit set, so a
  // missing folder would pass that one.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // The settings file goes there as on Linux.
  SettingsFile settings(found.settingsFile);
  settings.WriteString("Hra", "Hráč", "Jiří");
  EXPECT_TRUE(settings.Exists());
  // A second object reads the value back, so it cannot come from the first one's own state.
  EXPECT_EQ(SettingsFile(found.settingsFile).ReadString("Hra", "Hráč", ""), "Jiří");
  // Asking again for a folder that exists is no error.
  EXPECT_EQ(MakePlayerFolders(found), "");
}

TEST(FileLocationsOnWindows, AFileInAFoldersPlaceIsNamed) {
  WindowsTempFolder folder;
  WriteBytes(folder.File(L"Roaming"), "");
  const std::string appData = folder.File(L"Roaming");
  FileLocations found = LocateFiles("C:\\sedma\\sedma.exe", WithAppData(appData), "data");
  // The message names the file that is in the way, not the sedma folder that was wanted below it.
  EXPECT_EQ(MakePlayerFolders(found), appData + ": Not a directory");
  EXPECT_FALSE(Exists(appData + "\\sedma"));
}

TEST(FileLocationsOnWindows, TheRunningProgramAndTheAccountsFolderAreFound) {
  std::string executable = RunningExecutable();
  EXPECT_TRUE(WidePathOf(executable).is_absolute()) << executable;
  // This ties the test to the name of its own binary: renaming settings_tests.exe breaks it.
  EXPECT_EQ(WidePathOf(executable).filename(), std::filesystem::path(L"settings_tests.exe")) << executable;
  PlayerEnvironment environment = PlayerEnvironment::Current();
  // Stops here when APPDATA is unset, since the lines below dereference it.
  ASSERT_TRUE(environment.appData);
  DWORD attributes = ::GetFileAttributesW(WidePathOf(*environment.appData).c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << *environment.appData;
}

}  // namespace
}  // namespace sedma
