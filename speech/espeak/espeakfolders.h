#pragma once
// Where espeak-ng and what it speaks with are found on this system: the
// library's file name, the folder given to espeak_Initialize, and the folders
// of MBROLA's voice databases.
#include <optional>
#include <string>
#include <vector>

namespace sedma {

std::string EspeakLibraryName();

// The folder that holds espeak-ng-data, as espeak_Initialize takes it (a path
// in the system's narrow encoding); none for espeak-ng's own default.
std::optional<std::string> EspeakDataParent();

// The folders where an MBROLA voice's database is looked for, each ending in
// a separator; empty where MBROLA voices are not offered.
std::vector<std::string> MbrolaFolders();

}  // namespace sedma
