// What whole-file reads and writes do alike on every system: the read loop
// over an opened plain file, the temporary's name and how a refused place is
// named. Opening and replacing are the system's (posix/, windows/).
#include "runtime/wholefile.h"

#include "runtime/errors.h"

namespace sedma {

std::optional<std::string> ReadWholeFile(const std::string& path, int& error) {
  int fd = OpenPlainFile(path, error);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[8192];
  for (;;) {
    long got = ReadPlainFile(fd, chunk, sizeof chunk, error);
    if (got < 0) {
      ClosePlainFile(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ClosePlainFile(fd);
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  int error = 0;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) throw FileError(path, error);
  return std::move(*bytes);
}

std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

std::string RefusedPlace(const std::string& path, const std::string& refusedAt) {
  return refusedAt.empty() ? path : path + " -> " + refusedAt;
}

}  // namespace sedma
