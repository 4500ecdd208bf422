// The high-resolution clock as a seed; the time of day is the system's
// (posix/, windows/ systemclock.cpp).
#include "runtime/systemclock.h"

#include <chrono>

namespace sedma {

std::uint32_t SystemCounterSeed() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks);
}

}  // namespace sedma
