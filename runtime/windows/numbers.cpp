// The locale's part of the number conversions on Windows: strtod in the C
// runtime's "C" locale and the decimal separator of the user's regional
// settings.
#include <windows.h>
// After windows.h.
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "runtime/cnumbers.h"
#include "runtime/numbers.h"
#include "runtime/windows/decimalseparator.h"

namespace sedma {

double ParseCNumber(const std::string& text, bool& overflow) {
  static _locale_t cLocale = ::_create_locale(LC_ALL, "C");
  errno = 0;
  double value = ::_strtod_l(text.c_str(), nullptr, cLocale);
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}

// The separator only when it is one plain character: the device has no room
// for "٫" or a separator of two.
char DecimalSeparatorOf(const wchar_t* localeName) {
  wchar_t text[8] = {};
  int length = ::GetLocaleInfoEx(localeName, LOCALE_SDECIMAL, text, 8);
  if (length != 2 || text[0] < 0x21 || text[0] > 0x7E) return '.';
  return static_cast<char>(text[0]);
}

char RegionalDecimalSeparator() {
  static const char separator = DecimalSeparatorOf(LOCALE_NAME_USER_DEFAULT);
  return separator;
}

}  // namespace sedma
