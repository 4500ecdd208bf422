#pragma once
// What the number conversions ask of the system's locales: a number in C
// syntax read whatever the process locale is (posix/, windows/ numbers.cpp).
#include <string>

namespace sedma {

// strtod in the "C" locale; overflow tells a number too big for a double.
double ParseCNumber(const std::string& text, bool& overflow);

}  // namespace sedma
