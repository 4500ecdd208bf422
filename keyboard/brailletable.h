#pragma once
// The braille table file: which text a chord gives, with prefix chords (the
// capital sign "#cap" among them) that change the meaning of the next chord.
#include <array>
#include <string>
#include <string_view>

namespace sedma {

struct brlpreftype {
  std::string name;  // begins with "#"
  std::string dots;
};

struct brlchartype {
  std::string prefix;  // empty for plain characters
  std::string text;
  std::string dots;
};

struct BrailleTables {
  static constexpr int kMaxPrefixes = 10;
  static constexpr int kMaxEntries = 256;
  std::array<brlpreftype, kMaxPrefixes> PrefixTable{};
  int PrefixCount = 0;  // entries 0 .. PrefixCount-1 are filled
  std::array<brlchartype, kMaxEntries> BrailleTable{};
  int BrailleCount = 0;
};

// Reads the file (CP1250, CR LF) into the tables. Prefix lines beyond the 10th
// and entries beyond the 256th are ignored. Throws RunError with the system's
// reason when the file cannot be opened or read; the tables are then empty.
void LoadBrailleTable(BrailleTables& tables, const std::string& path);

// The same from the file's bytes, which are kept as they are (CP1250). Lines
// end at CR LF or a bare LF; the last line may have no end. Never fails.
void ParseBrailleTable(BrailleTables& tables, std::string_view bytes);

}  // namespace sedma
