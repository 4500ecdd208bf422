#pragma once
// Something a wait can watch, passed around by the shared code without the
// platform's types: a file descriptor on POSIX, a HANDLE (an event, the console's
// input) on Windows, carried in an integer wide enough for either.
#include <cstdint>

namespace sedma {

using WaitHandle = std::intptr_t;
// Watches nothing (poll skips a negative descriptor; no HANDLE is -1 here).
inline constexpr WaitHandle kNoWaitHandle = -1;

}  // namespace sedma
