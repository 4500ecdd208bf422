// The View menu's own texts: every one in each language, in the device's code
// page, and the zoom said with its number.
#include <gtest/gtest.h>

#include <set>

#include "locale/stringtable.h"
#include "locale/viewtexts.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

TEST(ViewTexts, EveryTextInEveryLanguage) {
  for (int base : {kCzechBase, kEnglishBase, kSlovakBase}) {
    std::set<std::string> seen;
    for (int index = 0; index < static_cast<int>(ViewText::kCount); ++index) {
      std::string text = GetViewText(static_cast<ViewText>(index), base);
      EXPECT_FALSE(text.empty()) << base << " " << index;
      // Each character has its place in the code page.
      EXPECT_EQ(text.find('?'), std::string::npos) << base << " " << index;
      seen.insert(text);
    }
    // The menu's items and what they say are told apart, but for the fit,
    // whose item says what it did.
    EXPECT_GE(seen.size(), static_cast<std::size_t>(ViewText::kCount) - 2) << base;
  }
}

TEST(ViewTexts, ZoomSaidInEachLanguage) {
  struct Case {
    int base;
    int percent;
    const char* said;
  };
  for (const Case& c : {Case{kCzechBase, 150, "Zvětšení 150 %"}, Case{kEnglishBase, 400, "Zoom 400 %"},
                        Case{kSlovakBase, 125, "Zväčšenie 125 %"}, Case{7, 200, "Zvětšení 200 %"}}) {
    EXPECT_EQ(Cp1250ToUtf8(ZoomAnnouncement(c.percent, c.base)), c.said);
  }
}

}  // namespace
}  // namespace sedma::test
