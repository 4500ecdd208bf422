#include <gtest/gtest.h>

#include <cmath>

#include "runtime/numbers.h"
#include "support/recordinghost.h"

namespace sedma::test {
namespace {

using Events = std::vector<std::string>;

TEST(PrintString, LeadingMarksBecomePausesBeforeTheRestIsSpoken) {
  const struct {
    const char* text;
    Events heard;
  } cases[] = {
      {"..slovo", {"pause", "pause", "speak slovo"}},
      {" ; slovo", {"pause", "speak  slovo"}},
      {"?.", {"pause", "pause"}},
      {". , x", {"pause", "speak  , x"}},
      {"  slovo.", {"speak   slovo."}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TestDevice d;
    d.runtime.printstring(Cp(c.text), 0);
    Events heard;
    for (const auto& e : d.host.events) {
      if (e.rfind("print", 0) != 0) heard.push_back(e);
    }
    EXPECT_EQ(heard, c.heard) << c.text;
    // The screen always shows the whole text.
    EXPECT_EQ(d.screen.Line(0).substr(0, std::string(c.text).size()), c.text);
  }
}

TEST(PrintNumber, GeneralFormatWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3, "3"},          {-2.5, "-2,5"},  {1.0 / 3, "0,333333333333333"}, {1e15, "1E15"},
      {1.5e20, "1,5E20"}, {0.0001, "0,0001"}, {0.00005, "5E-5"},         {0, "0"},
      {-0.0, "0"},       {123456789012345, "123456789012345"},          {-1e-7, "-1E-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, ','), c.text) << c.value;
  EXPECT_EQ(FormatNumber(2.5, '.'), "2.5");
}

TEST(PrintNumber, WritesAndSpeaksWithoutBlankOrPauses) {
  TestDevice d;
  d.runtime.printnumber(7, 2);
  EXPECT_EQ(d.screen.Line(0).substr(0, 3), "7  ");
  EXPECT_EQ(d.runtime.Cursor.GetColumn(), 2);
  EXPECT_EQ(d.host.events, (Events{"print 2 7", "speak 7"}));
}

}  // namespace
}  // namespace sedma::test
