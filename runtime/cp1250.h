#pragma once
// Device text is 8-bit Windows code page 1250. These convert at the edges only:
// UTF-8 for the terminal, the speech engines and the source files.
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

// Every byte converts; the five bytes the code page leaves undefined map to the
// C1 control with the same number, so that text round-trips unchanged.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Characters that the code page cannot hold become '?'.
std::string Utf8ToCp1250(std::string_view utf8);

// The CP1250 byte of one Unicode code point, if the code page has it.
std::optional<unsigned char> CodePointToCp1250(char32_t codePoint);

// Decodes one UTF-8 sequence at the front of text; returns its length (0 when
// the text is empty or the sequence is malformed, with codePoint unset).
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// A UTF-8 literal of the program's own texts, converted once.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1250(utf8); }

}  // namespace sedma
