#pragma once
// The whole contents of one of the device's files (data.dta, czech.obt), read
// as raw bytes.
#include <string>

namespace sedma {

// Throws RunError "PATH: reason" with the system's reason when the file cannot
// be opened or read (a folder in its place, too).
std::string ReadWholeFile(const std::string& path);

}  // namespace sedma
