// Whole files on POSIX: opened only when they are plain files, replaced by way
// of a locked temporary that is renamed over them.
#include "runtime/wholefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/errors.h"

namespace sedma {
namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// The rename is on the disk only when the folder is.
void SyncFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A rename needs only the folder's permission, so a file the user made
// read-only would be replaced all the same: ask the file itself. Whom
// permissions do not stop (root) still keeps off a file with no write bit.
int WriteRefused(const std::string& path, const struct stat& existing) {
  // Opened without truncating, and without waiting on a FIFO's reader.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return (existing.st_mode & 0222) == 0 ? EACCES : 0;
}

// The one temporary file of a target, new and locked, so that another process
// that replaces the same target at the same moment waits its turn. What a
// killed writer left there goes under its lock, as does a link or anything
// else but a plain file; a folder makes the write fail.
int OpenTemporary(const std::string& temporary, int& fd) {
  constexpr int kAttempts = 200;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    bool created = true;
    // The player's own: a new file is readable by nobody else (an existing
    // one gets its own permissions back before the rename).
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) continue;
      // A link, a socket, another account's file: none is a writer's own.
      if (fd < 0 && errno != EACCES && errno != ELOOP && errno != ENXIO) return errno;
      if (fd < 0) {
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return errno;
        continue;
      }
    }
    if (fd < 0) return errno;
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
      int error = errno;
      ::close(fd);
      return error;
    }
    if (S_ISDIR(opened.st_mode)) {
      ::close(fd);
      return EISDIR;
    }
    // Another writer holds it for the few milliseconds of its write; one
    // that is stopped must not hang this one for ever. A file system without
    // locks (some network ones) is written unlocked, as it always was.
    if (S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
      ::close(fd);
      ::usleep(10000);
      continue;
    }
    // The name may have been renamed away or replaced in the meantime.
    struct stat named;
    bool same =
        ::lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (same && created) return 0;
    if (same) ::unlink(temporary.c_str());
    ::close(fd);
  }
  fd = -1;
  return EWOULDBLOCK;
}

// What stands at an existing name that is not a plain file, as a reason; 0
// for a plain file.
int OddFileReason(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : kNotAPlainFile;
}

// The place a write of path goes to: path itself, or, where path is a link (a
// player's ram.dat kept on another disk or in a synced folder), the file it
// leads to, so that the link stays and its target takes the new bytes. A link
// to nothing stays path, to be refused as it stands.
std::string WrittenPlace(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string place(resolved);
  std::free(resolved);
  return place;
}

bool ClearStaleTemporaryOf(const std::string& path) {
  const std::string temporary = TemporaryOf(path);
  int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat opened;
  // A writer holds its temporary locked from its creation to its rename; one
  // that creates it meanwhile finds it gone and starts afresh.
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat named;
    removed = ::lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
              named.st_ino == opened.st_ino && ::unlink(temporary.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

// ENOENT for a name that is not there, kLinkLeadsNowhere for a link to nothing.
int MissingReason(const std::string& path) {
  struct stat link;
  return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? kLinkLeadsNowhere : ENOENT;
}

}  // namespace

bool NamePresent(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

bool PlainFilePresent(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int OpenPlainFile(const std::string& path, int& error) {
  error = 0;
  // Looked at before it is opened: opening a device can do something.
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    error = errno == ENOENT ? MissingReason(path) : errno;
    return -1;
  }
  if ((error = OddFileReason(status)) != 0) return -1;
  // Never waiting, should a FIFO have taken the name since.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? MissingReason(path) : errno;
    return -1;
  }
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else {
    error = OddFileReason(status);
  }
  if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

long ReadPlainFile(int fd, char* buffer, std::size_t size, int& error) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    error = got < 0 ? errno : 0;
    return static_cast<long>(got);
  }
}

void ClosePlainFile(int fd) { ::close(fd); }

bool ClearStaleTemporary(const std::string& path) {
  // Beside a link, what an earlier writer left that replaced the link itself.
  bool removed = ClearStaleTemporaryOf(path);
  const std::string place = WrittenPlace(path);
  if (place != path && ClearStaleTemporaryOf(place)) removed = true;
  return removed;
}

int ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* refusedAt) {
  const std::string place = WrittenPlace(path);
  const std::string temporary = TemporaryOf(place);
  // Where a link's target or its folder refuses, the player is told which.
  auto refuse = [&](int reason, const std::string& where) {
    if (refusedAt != nullptr && place != path) *refusedAt = where;
    return reason;
  };
  struct stat existing;
  bool exists = ::stat(place.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return refuse(errno, place);
  // A link to nothing, a folder or a FIFO in the file's place is the
  // player's, not a file to put ours over.
  int refused = exists ? OddFileReason(existing) : MissingReason(path);
  if (refused != 0 && refused != ENOENT) return refuse(refused, place);
  if (exists) {
    refused = WriteRefused(place, existing);
    if (refused != 0) return refuse(refused, place);
  }
  int fd = -1;
  int error = OpenTemporary(temporary, fd);
  if (error != 0) return refuse(error, std::filesystem::path(place).parent_path().string());
  // A user's own permissions on the file outlive the replacement.
  if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Renamed or removed while still locked, so that a writer waiting for the
  // lock finds the name gone and starts afresh.
  if (error == 0 && std::rename(temporary.c_str(), place.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return refuse(error, place);
  SyncFolderOf(place);
  return 0;
}

}  // namespace sedma
