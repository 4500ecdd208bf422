// Reading braille table files: sections, prefixes, odd lines, the table limits
// and files that cannot be read. Each case shows the tables as text lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "keyboard/brailletable.h"
#include "runtime/errors.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Prefixes as "name=dots", entries as "prefix|text=dots".
Lines Show(const BrailleTables& t) {
  // Prefixes are listed ahead of entries whatever their order in the file, so an expected list can
  // open with a prefix whose section comes last: "[characters] abc [prefixes] #p" shows as
  // "#p=#p", "|abc=abc". Only slots below the two counts are read.
  Lines shown;
  for (int i = 0; i < t.PrefixCount; ++i) shown.push_back(t.PrefixTable[i].name + "=" + t.PrefixTable[i].dots);
  for (int i = 0; i < t.BrailleCount; ++i)
    shown.push_back(t.BrailleTable[i].prefix + "|" + t.BrailleTable[i].text + "=" + t.BrailleTable[i].dots);
  return shown;
}

// Each call starts from new tables, so no case sees prefixes or entries left by another.
Lines Parse(const std::string& bytes) {
  BrailleTables tables;
  ParseBrailleTable(tables, bytes);
  return Show(tables);
}

TEST(BrailleTableFile, SectionsAndLines) {
  // An entry's prefix is its section's name, or empty for [characters]: "A=1" under [#cap] shows
  // as "#cap|A=1", "a=1" under [characters] as "|a=1".
  const struct {
    const char* what;
    std::string file;
    Lines tables;
  } cases[] = {
      {"only characters: no prefixes", "[characters]\r\na=1\r\nb=12\r\n", {"|a=1", "|b=12"}},
      {"two characters sections add up in file order",
       "[characters]\r\na=1\r\n[characters]\r\nx=1\r\nb=12\r\n",
       {"|a=1", "|x=1", "|b=12"}},
      {"#cap= outside the prefixes is a plain entry", "[characters]\r\n#cap=46\r\n", {"|#cap=46"}},
      {"empty lines and [ lines never become entries",
       "[characters]\r\n\r\na=1\r\n[\r\nq=2\r\n[characters]\r\n\r\nb=12\r\n",
       {"|a=1", "|b=12"}},
      {"lines before the first header are not read", "a=1\r\n#cap=46\r\n[characters]\r\nb=12\r\n", {"|b=12"}},
      {"prefixes, then the sections named after them",
       "[prefixes]\r\n#cap=46\r\ncomment\r\n\r\n#num=3456\r\n[#cap]\r\nA=1\r\n[characters]\r\na=1\r\n[#num]\r\n1=1\r\n",
       {"#cap=46", "#num=3456", "#cap|A=1", "|a=1", "#num|1=1"}},
      {"an unknown section is passed over", "[other]\r\na=1\r\n#cap=46\r\n[characters]\r\nb=12\r\n", {"|b=12"}},
      {"names are compared exactly", "[Characters]\r\na=1\r\n[prefixes] \r\n#cap=46\r\n[characters\r\nb=2\r\n", {}},
      {"a second prefixes section starts the prefixes again",
       "[prefixes]\r\n#cap=46\r\n#num=3456\r\n[prefixes]\r\n#x=6\r\n",
       {"#x=6"}},
      {"a line without = is text and dots", "[characters]\r\nabc\r\n[prefixes]\r\n#p\r\n", {"#p=#p", "|abc=abc"}},
      {"text ends at the first =, blanks stay in the dots",
       "[characters]\r\na==1\r\nb=12 \r\n=3\r\n",
       {"|a==1", "|b=12 ", "|=3"}},
      {"bare LF and no end on the last line",
       "[prefixes]\n#cap=46\n[characters]\na=1\r\nb=12",
       {"#cap=46", "|a=1", "|b=12"}},
      {"a lone CR is part of the line", "[characters]\r\na=1\r2\r\n", {"|a=1\r2"}},
      {"a header as the last line opens nothing", "[characters]\r\na=1\r\n[prefixes]", {"|a=1"}},
      {"a last line that is no header is no section", "[prefixes]\r\n#cap=46\r\n[other]\r\nxprefixesx", {"#cap=46"}},
      {"a file with no header", "xcharactersx\r\n", {}},
      {"an empty file", "", {}},
      {"bytes above 127 are kept as they are", "[characters]\r\n\xe8=146\r\n", {"|\xe8=146"}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the streamed text
  // tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(Parse(c.file), c.tables) << c.what;
}

TEST(BrailleTableFile, TenPrefixesAreKeptAndTheRestIgnored) {
  std::string file = "[prefixes]\r\n";
  // Eleven names, #p1=1 to #p11=11, are one more than the table keeps.
  for (int i = 1; i <= 11; ++i) file += "#p" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  file += "[characters]\r\na=1\r\n";
  BrailleTables tables;
  ParseBrailleTable(tables, file);
  // This must stop the test on a mismatch, because the next check reads slot 9.
  ASSERT_EQ(tables.PrefixCount, 10);
  // Slot 9 holding #p10 shows that the first ten lines are kept in file order and the eleventh
  // pushes none of them out.
  EXPECT_EQ(tables.PrefixTable[9].name, "#p10");
  EXPECT_EQ(tables.BrailleCount, 1);  // the file goes on after the ignored line
  EXPECT_EQ(tables.BrailleTable[0].text, "a");
}

// The file offers 200 plain entries and 100 under #cap, 300 in all, so the limit falls in the
// middle of the second section.
TEST(BrailleTableFile, TwoHundredFiftySixEntriesAreKeptAndTheRestIgnored) {
  std::string file = "[prefixes]\r\n#cap=46\r\n[characters]\r\n";
  for (int i = 1; i <= 200; ++i) file += "c" + std::to_string(i) + "=1\r\n";
  file += "[#cap]\r\n";
  for (int i = 1; i <= 100; ++i) file += "C" + std::to_string(i) + "=1\r\n";
  // A second prefixes section replaces the first one's single prefix, so the count ends at 2, not
  // 3. It would stay 1 if reading stopped at the full table.
  file += "[prefixes]\r\n#cap=46\r\n#num=3456\r\n";
  BrailleTables tables;
  ParseBrailleTable(tables, file);
  ASSERT_EQ(tables.BrailleCount, 256);
  EXPECT_EQ(tables.BrailleTable[199].text, "c200");
  // The 200 plain entries fill slots 0 to 199, which leaves 56 for the #cap section: C1 lands in
  // slot 200 and C56 in slot 255.
  EXPECT_EQ(tables.BrailleTable[255].text, "C56");
  EXPECT_EQ(tables.BrailleTable[255].prefix, "#cap");
  EXPECT_EQ(tables.PrefixCount, 2);  // sections after the full table are still read
}

// The text is 1,048,576 characters and the dots 100,000, so a fixed line buffer or a cut at 65,536
// would show up in the comparisons.
TEST(BrailleTableFile, OverLongLinesAreReadWhole) {
  const std::string text(1 << 20, 'x');
  const std::string dots(100000, '1');
  BrailleTables tables;
  // Three long lines in one file: a 70,000 character header of an unknown section, whose entry
  // must be skipped, then an entry under [characters], then a prefix that ends the file without a
  // line end.
  ParseBrailleTable(tables, "[" + std::string(70000, 'h') + "]\r\n" + text + "=1\r\n[characters]\r\n" + text + "=" +
                                dots + "\r\n[prefixes]\r\n#" + text + "=" + dots);
  // A count of 2 would mean that the entry under the unknown header was taken as well.
  ASSERT_EQ(tables.BrailleCount, 1);
  EXPECT_EQ(tables.BrailleTable[0].text, text);
  EXPECT_EQ(tables.BrailleTable[0].dots, dots);
  ASSERT_EQ(tables.PrefixCount, 1);
  EXPECT_EQ(tables.PrefixTable[0].name, "#" + text);
}

TEST(BrailleTableFile, LoadReadsTheFile) {
  TempFolder dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. Binary mode keeps each \r\n as written.
  std::ofstream(dir.File("czech.obt"), std::ios::binary) << "[prefixes]\r\n#cap=46\r\n[#cap]\r\nA=1\r\n";
  BrailleTables tables;
  LoadBrailleTable(tables, dir.File("czech.obt"));
  EXPECT_EQ(Show(tables), (Lines{"#cap=46", "#cap|A=1"}));
}

TEST(BrailleTableFile, AFileThatCannotBeReadIsAnErrorAndLeavesTheTablesEmpty) {
  TempFolder dir;
  fs::create_directory(dir.File("folder.obt"));  // reading a folder fails, even for root
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.File("czech.obt"), dir.File("czech.obt") + ": No such file or directory"},
      {dir.File("folder.obt"), dir.File("folder.obt") + ": Is a directory"},
  };
  for (const auto& c : cases) {
    BrailleTables tables;
    // Fills one prefix and one entry first; without them the zero counts below would hold even if
    // a failed load left the tables untouched.
    ParseBrailleTable(tables, "[prefixes]\r\n#cap=46\r\n[characters]\r\na=1\r\n");
    try {
      LoadBrailleTable(tables, c.path);
      // Reached only when the load returns normally. It records a failure without leaving the
      // test, so the counts are still checked and the next path still runs.
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const RunError& e) {
      // The whole message is compared: the path as it was passed, a colon and the system's reason.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(tables.PrefixCount, 0);
    EXPECT_EQ(tables.BrailleCount, 0);
  }
}

}  // namespace
}  // namespace sedma::test
