#pragma once
// The text layer of the settings file: finding a value in INI text and editing
// one value in it, with no file in sight, so that tests and the fuzzer can feed
// it any bytes. SettingsFile puts the file around it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

// A read goes through a 2,048-character buffer that also holds the closing
// zero, so the longest value it returns has 2,047 characters.
constexpr std::size_t kProfileValueLimit = 2047;

// How the text is read, line by line (a line ends at LF; a CR just before the
// LF belongs to the line end):
// - blanks are spaces, tabs and stray CRs; names and values lose them at both ends;
// - a line whose first non-blank character is ";" is a comment;
// - "[name]" heads a section (the name runs to the last "]"; text after it is
//   ignored); a "[" without a "]" is an ordinary line;
// - any other non-blank line is a key: the name is what comes before the first
//   "=", the value what comes after it; a line without "=" is a key whose
//   value is empty;
// - lines before the first section belong to none and are never read;
// - names match without regard to ASCII letter case; of a section or a key
//   that appears twice, the first counts.

// The value of key in the first section named section: blanks removed, then
// one pair of matching surrounding double or single quotes, then cut to
// kProfileValueLimit characters. Nothing when the section or the key is missing.
std::optional<std::string> ReadProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The integer a value stands for: optional blanks, then an optional sign and
// decimal digits, or "0x" or "0X" and hexadecimal digits (no sign). Decimal
// must fit a signed 32-bit integer; hexadecimal may use all 32 bits, which are
// taken as they stand (0xFFFFFFFF is -1). Nothing for anything else, a sign
// before "0x" and trailing text included.
std::optional<int> ParseProfileInt(std::string_view value);

// The text with key in section set to value. Every other line keeps its bytes
// and its place. The first matching key has its line replaced by its own name,
// "=" and the value (its line end kept); a missing key goes after the last
// non-blank line of the first matching section; a missing section goes at the
// end as "[section]" and "key=value". New lines end like the text's first line
// (CR LF when it has no line end yet). A value is written up to its first line
// break, which it cannot hold. Names are written without their outer blanks;
// they must hold no line break, and a key name no "=".
std::string WriteProfileValue(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value);

}  // namespace sedma
