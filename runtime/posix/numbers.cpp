// The locale's part of the number conversions on POSIX: strtod in the "C"
// locale and the decimal separator of LC_NUMERIC.
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "runtime/cnumbers.h"
#include "runtime/numbers.h"

namespace sedma {

double ParseCNumber(const std::string& text, bool& overflow) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  errno = 0;
  double value = strtod_l(text.c_str(), nullptr, cLocale);
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}

char RegionalDecimalSeparator() {
  static const char separator = [] {
    locale_t regional = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (regional == nullptr) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, regional);
    char c = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    freelocale(regional);
    return c;
  }();
  return separator;
}

}  // namespace sedma
