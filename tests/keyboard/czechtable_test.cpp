// The braille table that ships with the program, checked against the Czech
// braille alphabet as liblouis's cs-g1 table holds it (read from the installed
// tables, so that the reference is never a copy made by hand). Slovak letters
// the Czech alphabet lacks take their Slovak cells where no Czech character
// already sits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"
#include "louistable.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

struct CzechTable : ::testing::Test {
  BrailleTables tables;
  void SetUp() override {
    const char* dataDir = std::getenv("SEDMA_DATA_DIR");
    ASSERT_NE(dataDir, nullptr) << "SEDMA_DATA_DIR names the data folder";
    LoadBrailleTable(tables, std::string(dataDir) + "/czech.obt");
  }
  // The dots of an entry's text in one section, "" when it is missing.
  std::string Dots(const std::string& prefix, const std::string& text) const {
    for (int i = 0; i < tables.BrailleCount; ++i) {
      const auto& entry = tables.BrailleTable[i];
      if (entry.prefix == prefix && entry.text == text) return entry.dots;
    }
    return "";
  }
};

const char* const kSmallLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
                                     "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "á", "č", "ď", "é",
                                     "ě", "í", "ň", "ó", "ř", "š", "ť", "ú", "ů", "ý", "ž", "ĺ", "ľ"};
const char* const kCapitalLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                       "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Á", "Č", "Ď", "É",
                                       "Ě", "Í", "Ň", "Ó", "Ř", "Š", "Ť", "Ú", "Ů", "Ý", "Ž", "Ĺ", "Ľ"};

TEST_F(CzechTable, PrefixesAndCounts) {
  ASSERT_EQ(tables.PrefixCount, 2);
  EXPECT_EQ(tables.PrefixTable[0].name, "#cap");
  EXPECT_EQ(tables.PrefixTable[1].name, "#num");
  // 43 letters and 11 marks, 43 capitals, 10 digits.
  EXPECT_EQ(tables.BrailleCount, 107);
}

TEST_F(CzechTable, EveryLetterHasItsCapitalOnTheSameCell) {
  static_assert(std::size(kSmallLetters) == std::size(kCapitalLetters));
  for (std::size_t i = 0; i < std::size(kSmallLetters); ++i) {
    std::string small = Dots("", Cp(kSmallLetters[i]));
    EXPECT_NE(small, "") << kSmallLetters[i];
    EXPECT_EQ(Dots("#cap", Cp(kCapitalLetters[i])), small) << kCapitalLetters[i];
  }
}

TEST_F(CzechTable, DigitsSitOnTheLettersAToJ) {
  const char* digits = "1234567890";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Dots("#num", std::string(1, digits[i])), Dots("", std::string(1, static_cast<char>('a' + i))))
        << digits[i];
  }
}

TEST_F(CzechTable, EveryCellIsReachableAndWrittenAsTheDecoderWritesIt) {
  std::set<std::string> prefixDots;
  for (int i = 0; i < tables.PrefixCount; ++i) prefixDots.insert(tables.PrefixTable[i].dots);
  std::map<std::string, std::set<std::string>> cellsBySection;
  for (int i = 0; i < tables.BrailleCount; ++i) {
    const auto& entry = tables.BrailleTable[i];
    const std::string& dots = entry.dots;
    bool ascending = !dots.empty();
    for (std::size_t k = 0; k < dots.size(); ++k) {
      ascending = ascending && dots[k] >= '1' && dots[k] <= '6' && (k == 0 || dots[k - 1] < dots[k]);
    }
    EXPECT_TRUE(ascending) << "dots \"" << dots << "\" of " << entry.text;
    EXPECT_EQ(entry.text.size(), 1u) << entry.text;
    EXPECT_TRUE(cellsBySection[entry.prefix].insert(dots).second) << "cell " << dots << " twice in " << entry.prefix;
    EXPECT_FALSE(prefixDots.count(dots)) << entry.text << " sits on a prefix's cell";
  }
  EXPECT_EQ(cellsBySection.size(), 3u);
}

TEST_F(CzechTable, ACapitalThroughTheKeys) {
  std::string keyBuffer;
  KeyboardInput keys(keyBuffer, tables);
  EXPECT_EQ(keys.DecodeChord("6"), "");
  EXPECT_EQ(keys.DecodeChord("2456"), Cp("Ř"));
  EXPECT_EQ(keys.DecodeChord("2456"), Cp("ř"));
}

// Typing from liblouis's cells through the decoder, as a Czech reader types.
struct AgainstLiblouis : CzechTable {
  std::string keyBuffer;
  KeyboardInput keys{keyBuffer, tables};
  LouisTable czech;
  void SetUp() override {
    CzechTable::SetUp();
    czech = ReadLouisTable(kLouisTables, "cs-g1.ctb");
  }
  // The cell of a character in a reference table, failing when it has none
  // or needs more than one cell.
  static std::string CellOf(const LouisTable& reference, char32_t codePoint) {
    auto found = reference.cells.find(codePoint);
    if (found == reference.cells.end()) return "none";
    return found->second;
  }
  static std::string Device(char32_t codePoint) {
    std::optional<unsigned char> byte = CodePointToCp1250(codePoint);
    return byte ? std::string(1, static_cast<char>(*byte)) : "?";
  }
};

const char* const kCzechLetters = "abcdefghijklmnopqrstuvwxyzáčďéěíňóřšťúůýž";

TEST_F(AgainstLiblouis, PrefixCells) {
  ASSERT_EQ(tables.PrefixCount, 2);
  EXPECT_EQ(tables.PrefixTable[0].dots, czech.capitalSign);
  EXPECT_EQ(tables.PrefixTable[1].dots, czech.numberSign);
}

TEST_F(AgainstLiblouis, EveryCzechLetterAndItsCapital) {
  std::map<char32_t, char32_t> capitalOf;
  for (auto [upper, lower] : czech.lowercaseOf) capitalOf[lower] = upper;
  std::string_view letters = kCzechLetters;
  while (!letters.empty()) {
    char32_t letter = 0;
    letters.remove_prefix(DecodeUtf8(letters, letter));
    const std::string cell = CellOf(czech, letter);
    SCOPED_TRACE(Cp1250ToUtf8(Device(letter)) + " on " + cell);
    ASSERT_TRUE(capitalOf.count(letter));
    EXPECT_EQ(keys.DecodeChord(cell), Device(letter));
    // The capital sign holds for one letter only.
    EXPECT_EQ(keys.DecodeChord(czech.capitalSign), "");
    EXPECT_EQ(keys.DecodeChord(cell), Device(capitalOf[letter]));
    EXPECT_EQ(keys.DecodeChord(cell), Device(letter));
  }
}

TEST_F(AgainstLiblouis, DigitsAfterTheNumberSign) {
  ASSERT_EQ(czech.digitCells.size(), 10u);
  EXPECT_EQ(keys.DecodeChord(czech.numberSign), "");
  // The number sign holds for every digit up to the next blank.
  for (auto [digit, cell] : czech.digitCells) EXPECT_EQ(keys.DecodeChord(cell), std::string(1, digit)) << cell;
  EXPECT_EQ(keys.DecodeChord(" "), " ");
  EXPECT_EQ(keys.DecodeChord(czech.digitCells.at('1')), "a");
}

TEST_F(AgainstLiblouis, EveryMarkTheTableHolds) {
  // A mark is a plain entry with no capital.
  std::set<std::string> withCapital;
  for (int i = 0; i < tables.BrailleCount; ++i) {
    if (tables.BrailleTable[i].prefix == "#cap") withCapital.insert(tables.BrailleTable[i].dots);
  }
  std::vector<std::string> marks;
  for (int i = 0; i < tables.BrailleCount; ++i) {
    const auto& entry = tables.BrailleTable[i];
    if (entry.prefix.empty() && !withCapital.count(entry.dots)) marks.push_back(entry.text);
  }
  ASSERT_FALSE(marks.empty());
  for (const std::string& mark : marks) {
    char32_t codePoint = 0;
    ASSERT_EQ(DecodeUtf8(Cp1250ToUtf8(mark), codePoint), Cp1250ToUtf8(mark).size());
    const std::string cell = CellOf(czech, codePoint);
    EXPECT_EQ(keys.DecodeChord(cell), mark) << mark << " is " << cell << " in Czech braille";
  }
}

TEST_F(AgainstLiblouis, SlovakLettersWhereNoCzechCharacterSits) {
  LouisTable slovak = ReadLouisTable(kLouisTables, "sk-g1.ctb");
  const struct {
    const char* letter;
    const char* types;         // what its Slovak cell types here
    const char* capitalTypes;  // the same after the capital sign
  } cases[] = {
      {"ĺ", "ĺ", "Ĺ"},
      {"ľ", "ľ", "Ľ"},
      // Taken by Czech characters: the table is the Czech one.
      {"ä", "'", ""},
      {"ô", "ů", "Ů"},
      {"ŕ", "w", "W"},
  };
  for (const auto& c : cases) {
    char32_t letter = 0;
    DecodeUtf8(c.letter, letter);
    const std::string cell = CellOf(slovak, letter);
    SCOPED_TRACE(std::string(c.letter) + " on " + cell);
    EXPECT_EQ(keys.DecodeChord(cell), Cp(c.types));
    EXPECT_EQ(keys.DecodeChord(czech.capitalSign), "");
    EXPECT_EQ(keys.DecodeChord(cell), Cp(c.capitalTypes));
    keys.CurrentPrefix.clear();
  }
}

}  // namespace
}  // namespace sedma::test
