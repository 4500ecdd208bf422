// Reads arbitrary bytes as sounds.dat. A file that reads must write back to the
// same bytes; one that does not must fail with the reader's own error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/soundsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto waves = sedma::ReadSoundsFile(bytes);
    if (sedma::WriteSoundsFile(waves) != bytes) __builtin_trap();
  } catch (const sedma::SoundsFileError&) {
  }
  return 0;
}
