// Reads and edits INI text one value at a time. The text is scanned afresh for
// every call, as each read and write of the settings file is on its own; the
// bytes are never transcoded (the file is CP1250).
#include "settings/profiletext.h"

#include <cstdint>

#include "runtime/textlines.h"

namespace sedma {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Works on A to Z alone and asks no locale, so bytes above 127, such as accented CP1250 letters,
// must match exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Both sides are trimmed here, so a caller may pass a section or key name with blanks around it.
bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

using Line = TextLines::Line;

enum class LineKind { Blank, Comment, Section, Key };

struct Parsed {
  LineKind kind = LineKind::Blank;
  std::string_view name;   // section or key name, without its outer blanks
  std::string_view value;  // a key's value, without its outer blanks
};

// The views in the result point into content and hold no copy, so they are good only as long as
// the text behind it.
Parsed Parse(std::string_view content) {
  Parsed parsed;
  std::string_view t = Trim(content);
  if (t.empty()) return parsed;
  if (t.front() == ';') {
    parsed.kind = LineKind::Comment;
    return parsed;
  }
  if (t.front() == '[') {
    // The last "]" closes the name, so "[a]b] x" names "a]b". As t starts with "[", close is at
    // least 1 and the length close - 1 cannot wrap.
    std::size_t close = t.rfind(']');
    if (close != std::string_view::npos) {
      parsed.kind = LineKind::Section;
      parsed.name = Trim(t.substr(1, close - 1));
      return parsed;
    }
  }
  // A "[" that is never closed also arrives here and is read as a key.
  parsed.kind = LineKind::Key;
  std::size_t equals = t.find('=');
  // Without "=", equals is npos and substr takes the whole line as the name; the value stays
  // empty.
  parsed.name = Trim(t.substr(0, equals));
  if (equals != std::string_view::npos) parsed.value = Trim(t.substr(equals + 1));
  return parsed;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The line end that new lines get: the one the text already uses.
std::string_view LineEndOf(std::string_view text) {
  std::size_t feed = text.find('\n');
  if (feed == std::string_view::npos) return "\r\n";
  return feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> ReadProfileValue(std::string_view text, std::string_view section, std::string_view key) {
  TextLines reader(text);
  Line line;
  bool inSection = false;
  while (reader.Next(line)) {
    Parsed parsed = Parse(reader.Content(line));
    if (parsed.kind == LineKind::Section) {
      if (inSection) return std::nullopt;  // only the first section of the name counts
      inSection = SameName(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
      std::string_view value = Unquote(parsed.value);
      return std::string(value.substr(0, kProfileValueLimit));
    }
  }
  return std::nullopt;
}

std::optional<int> ParseProfileInt(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  std::string_view digits = value.substr(i);
  // Only a value that begins with "0x" is hexadecimal: "-0x10" is neither
  // that nor decimal.
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    if (digits.empty()) return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : digits) {
      int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      bits = bits * 16 + static_cast<std::uint64_t>(digit);
      // Tested after every digit, so bits stays below 2^36 before each test and cannot wrap,
      // however long the value is. Leading zeros do no harm.
      if (bits > 0xFFFFFFFFu) return std::nullopt;
    }
    // The 32 bits are reinterpreted, not range checked: 0x80000000 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  }
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  // Negated while still 64 bits wide, because 2147483648 does not fit an int.
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// Scans for the key's line and replaces it in place; when the scan ends without one, the entry is
// inserted into the section found or appended with a new section.
std::string WriteProfileValue(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  value = value.substr(0, value.find_first_of("\r\n"));
  const std::string_view lineEnd = LineEndOf(text);

  TextLines reader(text);
  Line line;
  bool inSection = false;
  bool sectionFound = false;
  Line lastFilled;  // where a new key of the section goes after
  while (reader.Next(line)) {
    Parsed parsed = Parse(reader.Content(line));
    if (parsed.kind == LineKind::Section) {
      // The section ended without the key, so lastFilled now marks the place to insert.
      if (inSection) break;
      if (!sectionFound && SameName(parsed.name, section)) {
        inSection = sectionFound = true;
        // Starting at the heading gives an empty section its first key directly below it.
        lastFilled = line;
      }
      continue;
    }
    if (!inSection) continue;
    if (parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
      // The copy resumes at line.end, which keeps the line's own ending. Indentation and blanks
      // around "=" go: "  Echo = 1" set to 2 becomes "Echo=2".
      std::string out(text.substr(0, line.begin));
      out.append(parsed.name).append("=").append(value);
      out.append(text.substr(line.end));
      return out;
    }
    // Comments move the mark but blank lines do not, so a new key lands before the gap that
    // separates two sections.
    if (parsed.kind != LineKind::Blank) lastFilled = line;
  }

  std::string entry;
  entry.append(key).append("=").append(value).append(lineEnd);
  if (sectionFound) {
    std::string out(text.substr(0, lastFilled.next));
    // Without this, adding b=2 after a final "a=1" would yield "a=1b=2".
    if (lastFilled.next == lastFilled.end) out.append(lineEnd);  // the last line had no line end
    out.append(entry);
    out.append(text.substr(lastFilled.next));
    return out;
  }
  std::string out(text);
  // An empty text gets no line end first, so a new file starts with the heading.
  if (!out.empty() && out.back() != '\n') out.append(lineEnd);
  out.append("[").append(section).append("]").append(lineEnd);
  out.append(entry);
  return out;
}

}  // namespace sedma
