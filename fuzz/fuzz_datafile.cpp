// Reads arbitrary bytes as the game's data file: texts and numbers in an order
// chosen by the first byte, with both decimal separators.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/datafile.h"
#include "runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint8_t pattern = data[0];
  sedma::DataFile file(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  // Every read takes at least one byte until the end; the bound only guards
  // against a reader that stops making progress.
  for (std::size_t read = 0; !file.AtEnd(); ++read) {
    if (read > size) __builtin_trap();
    try {
      if (pattern & (1u << (read % 8))) {
        (void)file.ReadNumber(read % 3 == 0 ? '.' : ',');
      } else {
        (void)file.ReadString();
      }
    } catch (const sedma::RunError&) {
      // A number item that does not convert is an ordinary outcome.
    }
  }
  // Reads past the end give empty texts and errors, never a crash.
  (void)file.ReadString();
  try {
    (void)file.ReadNumber(',');
  } catch (const sedma::RunError&) {
  }
  return 0;
}
