// The screen reader's texts: every one in each language, in the device's code
// page, and the menu item's accelerator on a letter of its caption.
#include <gtest/gtest.h>

#include <algorithm>

#include "locale/screenreadertexts.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

TEST(ScreenReaderTexts, EveryTextInEveryLanguage) {
  for (int base : {kCzechBase, kEnglishBase, kSlovakBase}) {
    for (int index = 0; index < static_cast<int>(ScreenReaderText::kCount); ++index) {
      std::string text = GetScreenReaderText(static_cast<ScreenReaderText>(index), base);
      EXPECT_FALSE(text.empty()) << base << " " << index;
      EXPECT_EQ(text.find('?'), std::string::npos) << base << " " << index;
    }
    std::string item = GetScreenReaderText(ScreenReaderText::ScreenReaderItem, base);
    EXPECT_EQ(std::count(item.begin(), item.end(), '&'), 1) << base;
    // The description names the keys that start a game and open the menu.
    std::string description = GetScreenReaderText(ScreenReaderText::ScreenDescription, base);
    EXPECT_NE(description.find("Ctrl+S"), std::string::npos) << base;
    EXPECT_NE(description.find("F10"), std::string::npos) << base;
  }
  EXPECT_EQ(Cp1250ToUtf8(GetScreenReaderText(ScreenReaderText::ScreenDescription, 7)),
            "Ctrl+S spustí hru, F10 otevře nabídku.");
}

}  // namespace
}  // namespace sedma::test
