#pragma once
// Number conversions of the device: every number is a double, whole-number uses
// truncate toward zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

// Truncates toward zero; NaN gives 0 and values beyond the 64-bit range saturate.
std::int64_t WholeNumber(double value);

// The general format with 15 significant digits, as the device prints numbers:
// 3, -2,5, 0,333333333333333, 1E15, 5E-5 (here with ',' as separator).
std::string FormatNumber(double value, char decimalSeparator);

// The platform's text-to-float conversion: optional blanks, sign, digits, the
// decimal separator, an exponent, blanks; nothing else. Empty result on failure.
std::optional<double> TextToFloat(std::string_view text, char decimalSeparator);

// The device's VAL: a decimal number with a full stop, or with '%' a 32-bit
// integer in decimal or hexadecimal. Throws RunError for a bad integer text.
double DeviceVal(std::string_view text);

// The decimal separator of the user's regional settings (LC_NUMERIC of the
// environment), read once; '.' when the environment names no usable locale.
char RegionalDecimalSeparator();

}  // namespace sedma
