// The braille table that ships with the program. Its cells are those of the
// Czech braille alphabet as printed in Czech braille primers (letters, the
// capital sign 46, the number sign 3456 with the digits on a to j), written
// down from the author's knowledge of that alphabet. Slovak braille gives
// some Slovak letters the cells of Czech ones (ô, ŕ share with ů, ř); a table
// that types both languages gives them cells of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"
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

const char* const kSmallLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
                                      "á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š", "ť", "ú", "ů",
                                      "ý", "ž", "ä", "ĺ", "ľ", "ô", "ŕ"};
const char* const kCapitalLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
                                        "Á", "Č", "Ď", "É", "Ě", "Í", "Ň", "Ó", "Ř", "Š", "Ť", "Ú", "Ů",
                                        "Ý", "Ž", "Ä", "Ĺ", "Ľ", "Ô", "Ŕ"};

TEST_F(CzechTable, PrefixesAndCounts) {
  ASSERT_EQ(tables.PrefixCount, 2);
  EXPECT_EQ(tables.PrefixTable[0].name, "#cap");
  EXPECT_EQ(tables.PrefixTable[0].dots, "46");
  EXPECT_EQ(tables.PrefixTable[1].name, "#num");
  EXPECT_EQ(tables.PrefixTable[1].dots, "3456");
  // 46 letters and 11 marks, 46 capitals, 10 digits.
  EXPECT_EQ(tables.BrailleCount, 113);
}

TEST_F(CzechTable, EveryLetterHasItsCapitalOnTheSameCell) {
  static_assert(std::size(kSmallLetters) == std::size(kCapitalLetters));
  for (std::size_t i = 0; i < std::size(kSmallLetters); ++i) {
    std::string small = Dots("", Cp(kSmallLetters[i]));
    EXPECT_NE(small, "") << kSmallLetters[i];
    EXPECT_EQ(Dots("#cap", Cp(kCapitalLetters[i])), small) << kCapitalLetters[i];
  }
}

TEST_F(CzechTable, KnownCells) {
  const struct {
    const char* section;
    const char* text;
    const char* dots;
  } cases[] = {
      {"", "a", "1"},       {"", "c", "14"},     {"", "w", "2456"},    {"", "z", "1356"},
      {"", "á", "16"},      {"", "č", "146"},    {"", "ď", "1456"},    {"", "é", "345"},
      {"", "ě", "126"},     {"", "í", "34"},     {"", "ň", "1246"},    {"", "ó", "246"},
      {"", "ř", "12456"},   {"", "š", "156"},    {"", "ť", "1256"},    {"", "ú", "346"},
      {"", "ů", "23456"},   {"", "ý", "12346"},  {"", "ž", "2346"},    {"", ",", "2"},
      {"", ".", "256"},     {"", "?", "26"},     {"", "!", "235"},     {"", "-", "36"},
      {"#cap", "Ř", "12456"}, {"#num", "1", "1"}, {"#num", "9", "24"}, {"#num", "0", "245"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dots(c.section, Cp(c.text)), c.dots) << c.text;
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
  EXPECT_EQ(keys.DecodeChord("46"), "");
  EXPECT_EQ(keys.DecodeChord("12456"), Cp("Ř"));
  EXPECT_EQ(keys.DecodeChord("12456"), Cp("ř"));
}

}  // namespace
}  // namespace sedma::test
