/*
 * Checks which cells printstring fills and where it leaves the cursor, using a TestDevice that
 * joins a runtime, a screen of 24 rows by 80 columns and a recording host. The second argument
 * picks the ending: 0 ends the line, 1 leaves the cursor after the text, 2 moves it on to a tab
 * stop. The cursor carries over between prints, so their order within a test matters, and each
 * test starts with a fresh device.
 */
#include <gtest/gtest.h>

#include "support/recordinghost.h"

namespace sedma::test {
namespace {

struct Placement {
  int column;
  int row;
};

Placement Cursor(const Runtime& rt) { return {rt.Cursor.GetColumn(), rt.Cursor.GetRow()}; }

TEST(ScreenWriter, FullLineInModeOneLeavesColumn80AndNextTextStartsBelow) {
  TestDevice d;
  d.runtime.printstring(std::string(80, 'a'), 1);
  EXPECT_EQ(Cursor(d.runtime).column, 80);
  EXPECT_EQ(Cursor(d.runtime).row, 0);
  // Column 80 is one past the last cell, 79: the wrap waits until this text arrives.
  d.runtime.printstring("b", 1);
  EXPECT_EQ(d.screen.Line(1).substr(0, 2), "b ");
  EXPECT_EQ(Cursor(d.runtime).column, 1);
  EXPECT_EQ(Cursor(d.runtime).row, 1);
}

TEST(ScreenWriter, TabAtColumn80AdvancesTheLine) {
  TestDevice d;
  d.runtime.printstring(std::string(80, 'a'), 1);
  d.runtime.printstring("", 2);
  EXPECT_EQ(Cursor(d.runtime).column, 0);
  EXPECT_EQ(Cursor(d.runtime).row, 1);
}

TEST(ScreenWriter, LongTextWrapsOverWholeLines) {
  TestDevice d;
  std::string text;
  // 80 is no multiple of 26, so the three rows start with a, c and e and a shifted or repeated row
  // would show.
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  d.runtime.printstring(text, 0);
  EXPECT_EQ(d.screen.Line(0), text.substr(0, 80));
  EXPECT_EQ(d.screen.Line(1), text.substr(80, 80));
  EXPECT_EQ(d.screen.Line(2), text.substr(160) + std::string(40, ' '));
  EXPECT_EQ(Cursor(d.runtime).column, 0);
  EXPECT_EQ(Cursor(d.runtime).row, 3);
}

TEST(ScreenWriter, TextAtColumn70SplitsAtTheLineEnd) {
  TestDevice d;
  d.runtime.printstring(std::string(70, '.'), 1);
  d.runtime.printstring("abcdefghijklmno", 1);
  EXPECT_EQ(d.screen.Line(0).substr(70), "abcdefghij");
  EXPECT_EQ(d.screen.Line(1).substr(0, 6), "klmno ");
  EXPECT_EQ(Cursor(d.runtime).column, 5);
}

TEST(ScreenWriter, ModeZeroOnTheLastRowScrolls) {
  TestDevice d;
  d.runtime.printstring("top", 0);
  // Rows 1 to 22 take one x each, which puts the cursor on the last row, 23.
  for (int row = 1; row < 23; ++row) d.runtime.printstring("x", 0);
  ASSERT_EQ(Cursor(d.runtime).row, 23);
  d.runtime.printstring("last", 0);
  EXPECT_EQ(d.screen.Line(0).substr(0, 2), "x ");
  EXPECT_EQ(d.screen.Line(22).substr(0, 5), "last ");
  // The row scrolled in reads as an empty string, not as 80 blanks.
  EXPECT_EQ(d.screen.Line(23), "");
  EXPECT_EQ(Cursor(d.runtime).row, 23);
  EXPECT_EQ(Cursor(d.runtime).column, 0);
}

TEST(ScreenWriter, EmptyTextPadsTheLineAndSpeaksNothing) {
  TestDevice d;
  d.runtime.printstring("", 1);
  EXPECT_EQ(d.screen.Line(0), std::string(80, ' '));
  EXPECT_EQ(Cursor(d.runtime).column, 0);
  EXPECT_EQ(Cursor(d.runtime).row, 0);
  d.runtime.printstring("", 0);
  EXPECT_EQ(Cursor(d.runtime).row, 1);
  for (const auto& e : d.host.events) EXPECT_EQ(e.rfind("speak", 0), std::string::npos) << e;
}

TEST(ScreenWriter, OverwritingKeepsTheRestOfTheLine) {
  TestDevice d;
  d.runtime.printstring("abcdefgh", 1);
  // XY replaces columns 2 and 3; the blanks that pad a row must not wipe out efgh.
  d.runtime.Cursor.SetColumn(2);
  d.runtime.printstring("XY", 1);
  EXPECT_EQ(d.screen.Line(0).substr(0, 9), "abXYefgh ");
}

TEST(ScreenWriter, TabStops) {
  // column before the tab -> column after it (row 1 means the next line)
  const struct {
    int textLength;
    int column;
    int row;
  } cases[] = {{3, 8, 0}, {8, 8, 0}, {9, 10, 0}, {14, 16, 0}, {72, 72, 0}, {73, 0, 1}, {1, 2, 0}};
  for (const auto& c : cases) {
    TestDevice d;
    // The text is printed before the tab, so its length is the column the tab starts from; a
    // column already on a stop, such as 8 or 72, stays.
    d.runtime.printstring(std::string(c.textLength, 'x'), 2);
    EXPECT_EQ(Cursor(d.runtime).column, c.column) << c.textLength;
    EXPECT_EQ(Cursor(d.runtime).row, c.row) << c.textLength;
  }
}

TEST(ScreenWriter, ResetMovesOnlyTheColumnAndRestartsTheToneDefaults) {
  TestDevice d;
  d.runtime.printstring("a", 0);
  d.runtime.printstring("abc", 1);
  // Drops what the prints logged, so that the comparison below sees the reset alone.
  d.host.events.clear();
  d.runtime.resetruntime();
  EXPECT_EQ(Cursor(d.runtime).column, 0);
  EXPECT_EQ(Cursor(d.runtime).row, 1);
  EXPECT_EQ(d.host.events, std::vector<std::string>{"reset tones"});
}

}  // namespace
}  // namespace sedma::test
