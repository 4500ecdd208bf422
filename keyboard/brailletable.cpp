// Reading czech.obt: sections of "text=dots" lines, prefix definitions first.
// No line can fail; what does not fit the tables is left out rather than
// wrapping a count into entries already read.
#include "keyboard/brailletable.h"

#include "runtime/textlines.h"
#include "runtime/wholefile.h"

namespace sedma {
namespace {

// Hands out the lines of the file one at a time; a CR that ends the file
// without a line feed is no part of its last line either.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : lines_(bytes) {}

  bool AtEnd() const { return lines_.AtEnd(); }

  std::string_view Next() {
    TextLines::Line place;
    lines_.Next(place);
    std::string_view line = lines_.Content(place);
    const bool lastWithoutLineFeed = place.end == place.next;
    if (lastWithoutLineFeed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  TextLines lines_;
};

bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '['; }

// "text=dots"; a line without "=" is both text and dots.
void Split(std::string_view line, std::string& before, std::string& after) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    before = after = std::string(line);
    return;
  }
  before = std::string(line.substr(0, equals));
  after = std::string(line.substr(equals + 1));
}

// Reads a section of prefix definitions; returns the header that ended it, or
// an empty view at the end of the file.
std::string_view ReadPrefixes(LineReader& reader, BrailleTables& tables) {
  tables.PrefixCount = 0;
  while (!reader.AtEnd()) {
    std::string_view line = reader.Next();
    if (IsHeader(line)) return line;
    if (line.empty() || line.front() != '#') continue;  // comments
    if (tables.PrefixCount == BrailleTables::kMaxPrefixes) continue;
    brlpreftype& prefix = tables.PrefixTable[static_cast<std::size_t>(tables.PrefixCount++)];
    Split(line, prefix.name, prefix.dots);
  }
  return {};
}

// Reads a section of entries that apply under the given prefix ("" for plain
// characters).
std::string_view ReadEntries(LineReader& reader, BrailleTables& tables, std::string_view prefix) {
  while (!reader.AtEnd()) {
    std::string_view line = reader.Next();
    if (IsHeader(line)) return line;
    if (line.empty()) continue;
    if (tables.BrailleCount == BrailleTables::kMaxEntries) continue;
    brlchartype& entry = tables.BrailleTable[static_cast<std::size_t>(tables.BrailleCount++)];
    entry.prefix = std::string(prefix);
    Split(line, entry.text, entry.dots);
  }
  return {};
}

}  // namespace

void ParseBrailleTable(BrailleTables& tables, std::string_view bytes) {
  tables = BrailleTables{};
  LineReader reader(bytes);
  std::string_view line;
  while (!reader.AtEnd()) {
    while (!reader.AtEnd() && !IsHeader(line)) line = reader.Next();
    // Only a header starts a section: a last line that is not one ends the file.
    if (!IsHeader(line)) break;
    std::string_view name = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view{};
    if (name == "prefixes") {
      line = ReadPrefixes(reader, tables);
    } else if (name == "characters") {
      line = ReadEntries(reader, tables, "");
    } else if (!name.empty() && name.front() == '#') {
      line = ReadEntries(reader, tables, name);
    } else {
      line = {};  // an unknown section: skip to the next header
    }
  }
}

void LoadBrailleTable(BrailleTables& tables, const std::string& path) {
  tables = BrailleTables{};
  ParseBrailleTable(tables, ReadWholeFile(path));
}

}  // namespace sedma
