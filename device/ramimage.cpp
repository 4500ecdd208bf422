#include "device/ramimage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/wholefile.h"

namespace sedma {
namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw RunError(path + ": " + std::strerror(error));
}

}  // namespace

void LoadRamImage(RamImage& ram, const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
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
  std::fill(ram.begin() + static_cast<std::ptrdiff_t>(filled), ram.end(), 0);
}

void SaveRamImage(const RamImage& ram, const std::string& path) {
  std::string_view bytes(reinterpret_cast<const char*>(ram.data()), ram.size());
  int error = ReplaceWholeFile(path, bytes, path + ".tmp");
  if (error != 0) Fail(path, error);
}

}  // namespace sedma
