// The locale's part of the numbers on Windows: the decimal separator of a
// locale, and numbers read in C syntax whatever the C runtime's locale is.
#include <gtest/gtest.h>

#include <clocale>

#include "runtime/numbers.h"
#include "runtime/windows/decimalseparator.h"

namespace sedma {
namespace {

TEST(NumbersOnWindows, TheDecimalSeparatorIsTheLocalesOwn) {
  struct Case {
    const wchar_t* locale;
    char separator;
  } cases[] = {
      {L"cs-CZ", ','}, {L"sk-SK", ','}, {L"de-DE", ','}, {L"en-US", '.'}, {L"en-GB", '.'}, {L"xx-NOWHERE", '.'},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalSeparatorOf(c.locale), c.separator) << c.locale;
  char user = RegionalDecimalSeparator();
  EXPECT_TRUE(user == '.' || user == ',') << user;
}

TEST(NumbersOnWindows, NumbersAreReadAlikeInACommaLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "Czech_Czechia.1250"), nullptr);
  EXPECT_EQ(TextToFloat("2,5", ','), 2.5);
  EXPECT_EQ(TextToFloat(" -1,25E2 ", ','), -125.0);
  EXPECT_FALSE(TextToFloat("1E999", '.'));
  EXPECT_EQ(DeviceVal("0.5"), 0.5);
  EXPECT_EQ(FormatNumber(0.5, ','), "0,5");
  EXPECT_EQ(FormatNumber(1e20, ','), "1E20");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace sedma
