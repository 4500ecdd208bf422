// Feeds arbitrary bytes to the terminal's key decoder, whole and cut into
// pieces (the first byte picks the cuts): a terminal's writes arrive in any
// split, and the keys must not depend on it. No byte makes more than one key.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/keydecoder.h"

namespace {

sedma::KeyCodes Decode(std::string_view bytes, unsigned cuts) {
  sedma::KeyDecoder decoder;
  const auto now = sedma::KeyClock::time_point{} + std::chrono::hours(1);
  sedma::KeyCodes keys;
  std::size_t at = 0;
  for (unsigned step = 0; at < bytes.size(); ++step) {
    // Pieces of 1 to 8 bytes, after the pattern of the cut byte's bits.
    std::size_t length = cuts == 0 ? bytes.size() : 1 + ((cuts >> (step % 6)) & 7);
    sedma::KeyCodes some = decoder.Feed(bytes.substr(at, length), now);
    keys.insert(keys.end(), some.begin(), some.end());
    at += std::min(length, bytes.size() - at);
  }
  sedma::KeyCodes rest = decoder.Finish();
  keys.insert(keys.end(), rest.begin(), rest.end());
  if (decoder.Holding()) __builtin_trap();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  sedma::KeyCodes whole = Decode(bytes, 0);
  if (whole.size() > bytes.size()) __builtin_trap();
  if (Decode(bytes, data[0] | 1u) != whole) __builtin_trap();
  // Byte by byte, as a slow link delivers them.
  if (Decode(bytes, 0x100) != whole) __builtin_trap();
  return 0;
}
