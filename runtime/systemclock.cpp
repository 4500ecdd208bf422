/*
 * Reads the machine's clocks: the wall clock, converted to local time, for the time of day, and a
 * fast-changing tick count for seeds.
 */
#include "runtime/systemclock.h"

#include <chrono>
#include <ctime>

namespace sedma {

TimeOfDay SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

std::uint32_t SystemCounterSeed() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks);
}

}  // namespace sedma
