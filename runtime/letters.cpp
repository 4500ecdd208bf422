// The letters of code page 1250, by ranges of the code page's table.
#include "runtime/letters.h"

namespace sedma {

bool IsCp1250Letter(unsigned char byte) {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  // Laid out by hand: the letters in rows, as the comment lists them.
  // clang-format off
  switch (byte) {
    // Š Ś Ť Ž Ź, š ś ť ž ź, Ł Ą Ş Ż, ł µ ą ş Ľ ľ ż
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xA3: case 0xA5: case 0xAA: case 0xAF:
    case 0xB3: case 0xB5: case 0xB9: case 0xBA: case 0xBC: case 0xBE: case 0xBF:
      return true;
    default:
      break;
  }
  // clang-format on
  // Ŕ to ţ, but for the multiplication and division signs.
  return byte >= 0xC0 && byte <= 0xFE && byte != 0xD7 && byte != 0xF7;
}

}  // namespace sedma
