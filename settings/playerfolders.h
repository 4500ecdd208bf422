#pragma once
// What the rule of the player's files asks of the system (posix/, windows/
// filelocations.cpp): where an installed program keeps the player's files,
// and how their folders are made.
#include <filesystem>
#include <string>

#include "settings/filelocations.h"

namespace sedma {

struct PlayerFiles {
  std::string settingsFile;
  std::string ramFile;
};

// The settings file and ram.dat of an installed program, in the player's own
// folders. Throws NoHomeFolder when the environment names none.
PlayerFiles InstalledPlayerFiles(const PlayerEnvironment& environment);

// Makes folder and each missing level above it, private to the player;
// returns "" or "FOLDER: reason" for the level that cannot be made.
std::string MakePlayerFolder(const std::filesystem::path& folder);

}  // namespace sedma
