/*
 * Looks texts up by language base and offset and compares them in UTF-8, because the table hands
 * them out in code page 1250. The bases are 1000, 2000 and 3000, and offsets 0 to 56 must have a
 * text in each.
 */
#include <gtest/gtest.h>

#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

std::string Utf8(int base, int offset) { return Cp1250ToUtf8(GetString(base, offset)); }

TEST(StringTable, TextsOfTheThreeBlocks) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {1000, "Čeština"},
      {2000, "English"},
      {3000, "Slovenčina"},
      {1025, "hotovo"},
      {2025, "ready"},
      {3025, "hotovo"},
      {1042, "Nelze nalézt soubor"},
      {2042, "Can't find the file"},
      {3042, "Nie je možné nájsť súbor"},
      {1044, "Prosím přepiš"},
      {3032, "stĺpec"},
      {2027, "Use SA&PI5 voice"},
      {3056, "Autorežim je zapnutý"},
      {2018, "The voice is turned off. You can turn it on in the Sounds dialog, menu Settings"},
  };
  // The id splits back into the two arguments: 2042 / 1000 * 1000 gives base 2000, and 2042 % 1000
  // gives offset 42.
  for (const auto& c : cases) EXPECT_EQ(Utf8(c.id / 1000 * 1000, c.id % 1000), c.text) << c.id;
}

TEST(StringTable, IdsWithoutTextReadEmpty) {
  EXPECT_EQ(GetString(1000, 57), "");
  EXPECT_EQ(GetString(4000, 0), "");
  EXPECT_EQ(GetString(0, 25), "");
  // The id is base + offset, whatever the split.
  EXPECT_EQ(GetString(1000, 1025), GetString(2000, 25));
}

TEST(StringTable, EveryOffsetHasATextInEveryLanguage) {
  for (int base : {kCzechBase, kEnglishBase, kSlovakBase}) {
    for (int offset = 0; offset < 57; ++offset) {
      EXPECT_FALSE(GetString(base, offset).empty()) << base + offset;
      // Utf8ToCp1250 puts '?' for a character the code page lacks, so a '?' here points to a lost
      // letter.
      EXPECT_EQ(GetString(base, offset).find('?'), std::string::npos) << base + offset;
    }
  }
}

TEST(StringTable, LanguagesInOrderOfTheirBase) {
  // The stale entry must vanish: GetLanguages replaces the list's contents, otherwise the size
  // would be 4.
  LanguageList list = {{"stale", 9}};
  GetLanguages(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(Cp1250ToUtf8(list[0].first), "Čeština");
  EXPECT_EQ(list[0].second, 1000);
  EXPECT_EQ(Cp1250ToUtf8(list[1].first), "English");
  EXPECT_EQ(list[1].second, 2000);
  EXPECT_EQ(Cp1250ToUtf8(list[2].first), "Slovenčina");
  EXPECT_EQ(list[2].second, 3000);
}

}  // namespace
}  // namespace sedma::test
