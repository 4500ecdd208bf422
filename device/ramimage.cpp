/*
 * Copies the memory image to and from a file as raw bytes, turning the file helpers' error codes
 * into FileError.
 */
#include "device/ramimage.h"

#include <cerrno>

#include "runtime/errors.h"
#include "runtime/wholefile.h"

namespace sedma {
namespace {

[[noreturn]] void Fail(const std::string& path, int error) { throw FileError(path, error); }

}  // namespace

void LoadRamImage(RamImage& ram, const std::string& path) {
  int error = 0;
  int fd = OpenPlainFile(path, error);
  if (fd < 0) {
    if (error == ENOENT) return;
    Fail(path, error);
  }
  std::size_t filled = 0;
  while (filled < ram.size()) {
    // Bytes land straight in the live image, so a failure midway leaves it partly overwritten;
    // LoadMemoryImage then leaves ramLoaded_ false, which keeps SaveMemoryImage from writing it.
    long got = ReadPlainFile(fd, reinterpret_cast<char*>(ram.data()) + filled, ram.size() - filled, error);
    if (got < 0) {
      ClosePlainFile(fd);
      Fail(path, error);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ClosePlainFile(fd);
  // After a 100-byte file, filled is 100 and addresses 100 to 65,535 are zeroed, whatever they
  // held.
  std::fill(ram.begin() + static_cast<std::ptrdiff_t>(filled), ram.end(), 0);
}

void SaveRamImage(const RamImage& ram, const std::string& path) {
  std::string_view bytes(reinterpret_cast<const char*>(ram.data()), ram.size());
  std::string refusedAt;
  int error = ReplaceWholeFile(path, bytes, &refusedAt);
  if (error != 0) Fail(RefusedPlace(path, refusedAt), error);
}

}  // namespace sedma
