#include "runtime/wholefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/errors.h"

namespace sedma {

std::optional<std::string> ReadWholeFile(const std::string& path, int& error) {
  error = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  std::string bytes;
  char chunk[8192];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  int error = 0;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) throw RunError(path + ": " + std::strerror(error));
  return std::move(*bytes);
}

}  // namespace sedma
