#pragma once
// The real clock, for hosts that run on the machine's time.
#include <cstdint>

#include "runtime/host.h"

namespace sedma {

TimeOfDay SystemLocalTime();
// The low 32 bits of the high-resolution clock, as a seed.
std::uint32_t SystemCounterSeed();

}  // namespace sedma
