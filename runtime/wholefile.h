#pragma once
// The whole contents of one of the device's files (data.dta, czech.obt, the
// settings file, ram.dat), read or written as raw bytes.
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

// Throws RunError "PATH: reason" with the system's reason when the file cannot
// be opened or read (a folder in its place, too).
std::string ReadWholeFile(const std::string& path);

// The same without throwing: nothing, and the system's error number in error,
// when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

// Puts bytes in the place of path by way of the file temporary: written,
// flushed to the disk, then renamed over path, so that a crash or a full disk
// leaves the old file or the new one, never half of one. One temporary name
// serves every write of path: a leftover of a killed writer is taken over by
// the next write, and a lock on it keeps two processes from mixing their
// writes. The new file keeps the old one's permissions; a file that did not
// exist is made readable and writable by its owner only. An existing path
// that the user may not write, or one with no write bit at all, is left
// as it is: EACCES (or the system's reason). Returns 0, or the system's
// error number with path untouched.
int ReplaceWholeFile(const std::string& path, std::string_view bytes, const std::string& temporary);

}  // namespace sedma
