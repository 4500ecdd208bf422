/*
 * Converts between the device's number texts and doubles. Both readers of text share ScanDecimal,
 * which checks the syntax and rewrites the number with a full stop, so ParseCNumber never meets a
 * regional separator. They part over bad text: TextToFloat returns empty, while DeviceVal gives 0,
 * or throws when the text holds a '%'.
 */
#include "runtime/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime/cnumbers.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"

namespace sedma {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans sign, digits, optional separator and digits, optional exponent. Returns
// the number of characters used (0 when there is no digit in the mantissa) and
// the same number written in C syntax.
std::size_t ScanDecimal(std::string_view text, char separator, std::string& cText) {
  std::size_t i = 0;
  cText.clear();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') cText += '-';
    ++i;
  }
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) {
    cText += text[i++];
    digits = true;
  }
  // Digits on one side of the separator are enough: "5." and ".5" pass, a lone "." returns 0.
  if (i < text.size() && text[i] == separator) {
    cText += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      cText += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigits = false;
    while (j < text.size() && IsDigit(text[j])) {
      exponent += text[j++];
      expDigits = true;
    }
    // An exponent without digits is left unread: "2E+" uses one character, and both callers then
    // refuse the text for its leftover.
    if (expDigits) {
      cText += exponent;
      i = j;
    }
  }
  return i;
}

}  // namespace

std::int64_t WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  // Just below 2^63 (about 9.22e18), because casting a double outside the 64-bit range is
  // undefined.
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(value);  // truncates toward zero
}

std::string FormatNumber(double value, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Catches negative zero too, which %G would print as "-0".
  if (value == 0) return "0";
  // %.15G chooses fixed notation exactly when the exponent after rounding to 15
  // digits lies in -4..14, and drops trailing zeros: the device's general format.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text(buffer);
  std::string out;
  std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  for (char c : mantissa) out += c == '.' ? decimalSeparator : c;
  if (e != std::string::npos) {
    out += 'E';
    // The C library writes a plus sign and at least two exponent digits; the device shows neither.
    // "1E+15" becomes "1E15" and "5E-05" becomes "5E-5"; the loop stops before the last digit.
    std::size_t i = e + 1;
    if (text[i] == '-') out += '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    out += text.substr(i);
  }
  return out;
}

std::optional<double> TextToFloat(std::string_view text, char decimalSeparator) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string cText;
  std::size_t used = ScanDecimal(text.substr(i), decimalSeparator, cText);
  if (used == 0) return std::nullopt;
  i += used;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  bool overflow = false;
  double value = ParseCNumber(cText, overflow);
  // A text such as "1E999" is well formed but too large for a double, and counts as a failure.
  if (overflow) return std::nullopt;
  return value;
}

double DeviceVal(std::string_view text) {
  if (text.find('%') != std::string_view::npos) {
    std::string integer(text);
    for (char& c : integer) {
      // After this "%FF" reads as "$FF", which is 255. A '%' anywhere but right after the blanks
      // and sign stops the digit loop, so the text is refused, and the error shows '$' in its
      // place.
      if (c == '%') c = '$';
    }
    std::size_t i = 0;
    while (i < integer.size() && integer[i] == ' ') ++i;
    bool negative = false;
    if (i < integer.size() && (integer[i] == '+' || integer[i] == '-')) {
      negative = integer[i] == '-';
      ++i;
    }
    bool hex = i < integer.size() && integer[i] == '$';
    if (hex) ++i;
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    bool tooBig = false;
    for (; i < integer.size(); ++i, ++digits) {
      char c = integer[i];
      int d;
      if (IsDigit(c)) {
        d = c - '0';
      } else if (hex && c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (hex && c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        break;
      }
      magnitude = magnitude * (hex ? 16 : 10) + d;
      // Remembered in a flag, since a long run of digits can wrap the 64-bit magnitude back to a
      // small value.
      if (magnitude > 0xFFFFFFFFull) tooBig = true;
    }
    // Hexadecimal covers the 32 bits as they stand ($FFFFFFFF is -1); decimal
    // must lie in the signed range.
    std::int64_t result = 0;
    bool fits = digits > 0 && i == integer.size() && !tooBig;
    if (fits && hex) {
      result = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
      // Negated in 64 bits, so "-%80000000" becomes 2147483648 without overflow, and the cast on
      // return wraps it to -2147483648.
      if (negative) result = -result;
    } else if (fits) {
      std::int64_t signedValue =
          negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
      fits = signedValue >= std::numeric_limits<std::int32_t>::min() &&
             signedValue <= std::numeric_limits<std::int32_t>::max();
      result = signedValue;
    }
    if (!fits) throw RunError("'" + Cp1250ToUtf8(integer) + "' is not a valid integer value");
    return static_cast<double>(static_cast<std::int32_t>(result));
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string cText;
  std::size_t used = ScanDecimal(text.substr(i), '.', cText);
  // Stricter than TextToFloat: blanks may lead but not follow, so "12 " gives 0.
  if (used == 0 || i + used != text.size()) return 0;
  bool overflow = false;
  return ParseCNumber(cText, overflow);
}

}  // namespace sedma
