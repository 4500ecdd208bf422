// Reads arbitrary bytes as a braille table file. The tables stay within their
// limits, every chord decodes, and the tables written out as a file read back
// the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"

namespace {

std::string Line(const std::string& before, const std::string& after) {
  // A line without "=" reads back as text and dots both; an empty one would
  // not read at all.
  bool plain = before == after && !before.empty() && before.find('=') == std::string::npos;
  return (plain ? before : before + "=" + after) + "\r\n";
}

std::string Write(const sedma::BrailleTables& t) {
  std::string file = "[prefixes]\r\n";
  for (int i = 0; i < t.PrefixCount; ++i) file += Line(t.PrefixTable[i].name, t.PrefixTable[i].dots);
  std::string section;
  for (int i = 0; i < t.BrailleCount; ++i) {
    const auto& entry = t.BrailleTable[i];
    std::string name = entry.prefix.empty() ? "characters" : entry.prefix;
    if (i == 0 || name != section) file += "[" + name + "]\r\n";
    section = name;
    file += Line(entry.text, entry.dots);
  }
  return file;
}

bool Same(const sedma::BrailleTables& a, const sedma::BrailleTables& b) {
  if (a.PrefixCount != b.PrefixCount || a.BrailleCount != b.BrailleCount) return false;
  for (int i = 0; i < a.PrefixCount; ++i) {
    if (a.PrefixTable[i].name != b.PrefixTable[i].name || a.PrefixTable[i].dots != b.PrefixTable[i].dots) return false;
  }
  for (int i = 0; i < a.BrailleCount; ++i) {
    const auto &x = a.BrailleTable[i], &y = b.BrailleTable[i];
    if (x.prefix != y.prefix || x.text != y.text || x.dots != y.dots) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sedma::BrailleTables tables;
  sedma::ParseBrailleTable(tables, std::string_view(reinterpret_cast<const char*>(data), size));
  if (tables.PrefixCount < 0 || tables.PrefixCount > sedma::BrailleTables::kMaxPrefixes) __builtin_trap();
  if (tables.BrailleCount < 0 || tables.BrailleCount > sedma::BrailleTables::kMaxEntries) __builtin_trap();
  for (int i = 0; i < tables.PrefixCount; ++i) {
    if (tables.PrefixTable[i].name.empty() || tables.PrefixTable[i].name[0] != '#') __builtin_trap();
  }
  for (int i = 0; i < tables.BrailleCount; ++i) {
    const auto& entry = tables.BrailleTable[i];
    if (entry.text.find('=') != std::string::npos || entry.text.find('\n') != std::string::npos) __builtin_trap();
    if (!entry.prefix.empty() && entry.prefix[0] != '#') __builtin_trap();
  }

  sedma::BrailleTables again;
  sedma::ParseBrailleTable(again, Write(tables));
  if (!Same(tables, again)) __builtin_trap();

  // Every cell, the blank chord and the empty chord, twice, so that prefixes
  // set by one chord meet the next.
  std::string keyBuffer;
  sedma::KeyboardInput keys(keyBuffer, tables);
  for (int round = 0; round < 2; ++round) {
    (void)keys.DecodeChord("");
    (void)keys.DecodeChord(" ");
    for (int cell = 1; cell < 64; ++cell) {
      std::string dots;
      for (int dot = 0; dot < 6; ++dot) {
        if (cell & (1 << dot)) dots += static_cast<char>('1' + dot);
      }
      (void)keys.DecodeChord(dots);
    }
  }
  return 0;
}
