/*
 * Keeps the RAM image in a file, turning system errors into a RunError with the path and the
 * system's text. Saving fills a temporary file beside the target and renames it over the old image
 * only after a successful sync and close, so a failure before that leaves the old image as it was.
 */
#include "shell/ramimage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runtime/errors.h"

namespace sedma {
namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw RunError(path + ": " + std::strerror(error));
}

}  // namespace

void LoadRamImage(RamImage& ram, const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file leaves ram as the caller had it, whereas an empty one zeroes it.
    if (errno == ENOENT) return;
    Fail(path, errno);
  }
  std::size_t filled = 0;
  while (filled < ram.size()) {
    ssize_t got = ::read(fd, ram.data() + filled, ram.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      Fail(path, error);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // After a short file of 100 bytes, everything from index 100 on becomes zero.
  std::fill(ram.begin() + static_cast<std::ptrdiff_t>(filled), ram.end(), 0);
}

void SaveRamImage(const RamImage& ram, const std::string& path) {
  std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, errno);
  std::size_t written = 0;
  while (written < ram.size()) {
    ssize_t put = ::write(fd, ram.data() + written, ram.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      Fail(path, error);
    }
    written += static_cast<std::size_t>(put);
  }
  int error = ::fsync(fd) == 0 ? 0 : errno;
  // The descriptor is closed even when the sync failed, but the sync's error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(path, error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    Fail(path, error);
  }
}

}  // namespace sedma
