// The wall clock's time of day on POSIX.
#include <ctime>

#include "runtime/systemclock.h"

namespace sedma {

TimeOfDay SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace sedma
