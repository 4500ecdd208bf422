#pragma once
// The whole contents of one of the device's files (data.dta, czech.obt), read
// as raw bytes.
#include <optional>
#include <string>

namespace sedma {

// Throws RunError "PATH: reason" with the system's reason when the file cannot
// be opened or read (a folder in its place, too).
std::string ReadWholeFile(const std::string& path);

// The same without throwing: nothing, and the system's error number in error,
// when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

}  // namespace sedma
