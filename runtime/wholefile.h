#pragma once
// The whole contents of one of the device's files (data.dta, czech.obt, the
// settings file, ram.dat), read or written as raw bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

// Whether anything stands at path: a file, a folder, a FIFO, a link to
// nothing. A name that is there and cannot be read is not a missing file.
bool NamePresent(const std::string& path);

// Opens a plain file (or a link to one) for reading. Anything else is
// refused without waiting on it: a folder (EISDIR), a FIFO, socket or device
// (kNotAPlainFile), a link to nothing (kLinkLeadsNowhere). Returns the
// descriptor, or -1 with the reason in error (ENOENT: nothing there).
int OpenPlainFile(const std::string& path, int& error);

// Reads up to size bytes from a descriptor of OpenPlainFile, an interrupted
// read taken up again: the count read (0 at the end of the file), or -1 with
// the reason in error.
long ReadPlainFile(int fd, char* buffer, std::size_t size, int& error);

// Closes a descriptor of OpenPlainFile.
void ClosePlainFile(int fd);

// Whether path leads to a plain file (a link is followed).
bool PlainFilePresent(const std::string& path);

// Throws FileError with the reason when the file cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

// The same without throwing: nothing, and the reason in error, when the file
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

// The one temporary file of every write of path: path and ".tmp".
std::string TemporaryOf(const std::string& path);

// Puts bytes in the place of path by way of its temporary file: written,
// flushed to the disk, then renamed over path, so that a crash or a full disk
// leaves the old file or the new one, never half of one. One temporary name
// serves every write of path: a leftover of a killed writer is taken over by
// the next write, and a lock on it keeps two processes from mixing their
// writes. The new file keeps the old one's permissions; a file that did not
// exist is made readable and writable by its owner only. An existing path
// that the user may not write, or one with no write bit at all, is left
// as it is: EACCES (or the system's reason), as is a name that holds no
// plain file (a folder, a FIFO, a link to nothing). Returns 0, or the reason
// with path untouched.
// Where path is a link to a file, the link stays: its target is replaced, by
// way of a temporary beside the target, under the same rules. When the target
// or its folder refuses, refusedAt (if given) names which.
int ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* refusedAt = nullptr);

// How a refused write names its place to the player: path, or path and where
// its link's way was refused ("ram.dat -> /mnt/disk").
std::string RefusedPlace(const std::string& path, const std::string& refusedAt);

// Removes what a killed writer of path left in its temporary file's place (and
// in its link target's, where path is a link): a plain file that no writer
// holds locked. Anything else there (a writer at work, a folder, a link) is
// left alone. Returns whether a file was removed.
bool ClearStaleTemporary(const std::string& path);

}  // namespace sedma
