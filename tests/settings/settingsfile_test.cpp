// The settings file: how INI text is read and edited (tables of texts before
// and after), the integers, and the file itself: missing, unreadable, created,
// replaced in one step, and a failed write that leaves the old file alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "settings/profiletext.h"
#include "settings/settingsfile.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// ---- Reading ----

struct ReadCase {
  // Becomes the suffix of the test's name through the lambda at the end of the table, so it must
  // be unique within the table and made of letters, digits and underscores, as googletest demands.
  const char* name;
  // A std::string, not a char pointer, so that a row can hold a NUL byte: a literal with the s
  // suffix keeps its full length, where a pointer would end the text at the first \0.
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;  // nothing: the caller's default
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValue) {
  const ReadCase& c = GetParam();
  // Both sides are optionals, so a key that is absent and a key with an empty value are told
  // apart: "k=" must give "" while a missing k must give nothing.
  EXPECT_EQ(ReadProfileValue(c.text, c.section, c.key), c.expected);
}

// Names are compared without outer blanks and with ASCII letters folded, and the search stays
// inside the first section that matches: in "[s] a=1 [S] b=2" the key b is not found under s. A
// value loses its outer blanks first, then one matching pair of quotes, and is cut last: 2100 x's
// in quotes give 2047 x's, where cutting first would leave the opening quote and 2046. A line that
// opens with "[" but has no "]" is an ordinary key line and does not end the section.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"NamesIgnoreLetterCase", "[Voice]\r\nSAPI5=1\r\n", "voice", "sapi5", "1"},
                      ReadCase{"NamesIgnoreOuterBlanks", "  [ voice\t]  \n\t sapi5 \t= 1\n", " voice", "sapi5 ", "1"},
                      ReadCase{"ValueLosesOuterBlanks", "[s]\nk=  a b \t\n", "s", "k", "a b"},
                      ReadCase{"DoubleQuotesRemoved", "[s]\nk= \" a b \" \n", "s", "k", " a b "},
                      ReadCase{"SingleQuotesRemoved", "[s]\nk='x'\n", "s", "k", "x"},
                      ReadCase{"OnlyOnePairOfQuotesRemoved", "[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\""},
                      ReadCase{"UnmatchedQuotesKept", "[s]\nk=\"x'\n", "s", "k", "\"x'"},
                      ReadCase{"LoneQuoteKept", "[s]\nk=\"\n", "s", "k", "\""},
                      ReadCase{"EmptyQuotesGiveEmpty", "[s]\nk=''\n", "s", "k", ""},
                      ReadCase{"NoCommentAfterAValue", "[s]\nk=abc ; x\n", "s", "k", "abc ; x"},
                      ReadCase{"CommentLineIsNoKey", "[s]\n;k=1\n", "s", "k", std::nullopt},
                      ReadCase{"IndentedCommentLineIsNoKey", "[s]\n  ;k=1\n", "s", ";k", std::nullopt},
                      ReadCase{"FirstOfTwoKeysCounts", "[s]\nk=1\nK = 2\n", "s", "k", "1"},
                      ReadCase{"FirstOfTwoSectionsCounts", "[s]\na=1\n[S]\na=2\n", "s", "a", "1"},
                      ReadCase{"SecondSectionOfANameIsNotRead", "[s]\na=1\n[S]\nb=2\n", "s", "b", std::nullopt},
                      ReadCase{"LineWithoutEqualsIsAnEmptyKey", "[s]\n  flag \n", "s", "flag", ""},
                      ReadCase{"EmptyValue", "[s]\nk=\n", "s", "k", ""},
                      ReadCase{"OnlyTheFirstEqualsSeparates", "[s]\nk=a=b\n", "s", "k", "a=b"},
                      ReadCase{"MissingKey", "[s]\nk=1\n", "s", "j", std::nullopt},
                      ReadCase{"MissingSection", "[s]\nk=1\n", "t", "k", std::nullopt},
                      ReadCase{"EmptyText", "", "s", "k", std::nullopt},
                      ReadCase{"KeysBeforeAnySectionAreNotRead", "k=1\n[s]\n", "s", "k", std::nullopt},
                      ReadCase{"TheNextSectionEndsOne", "[s]\n[t]\nk=1\n", "s", "k", std::nullopt},
                      ReadCase{"LastLineWithoutLineEnd", "[s]\r\nk=v", "s", "k", "v"},
                      ReadCase{"StrayCarriageReturnIsABlank", "[s]\r\r\nk=v\r\r\n", "s", "k", "v"},
                      ReadCase{"HeaderWithoutCloseIsAKeyLine", "[s]\n[broken\nk=1\n", "s", "k", "1"},
                      ReadCase{"HeaderWithoutCloseReadsAsAKey", "[s]\n[broken\n", "s", "[broken", ""},
                      ReadCase{"TextAfterHeaderIgnored", "[s] ; note\nk=1\n", "s", "k", "1"},
                      ReadCase{"SectionNameRunsToTheLastBracket", "[a]b]\nk=1\n", "a]b", "k", "1"},
                      ReadCase{"EmptySectionName", "[]\nk=1\n", "", "k", "1"},
                      ReadCase{"OnlyAsciiLettersFoldCase", "[\xC8]\nk=1\n", "\xE8", "k", std::nullopt},
                      ReadCase{"Cp1250BytesKept", "[s]\nperson=\x8A\xE1rka\n", "s", "person", "\x8A\xE1rka"},
                      ReadCase{"NulAndJunkBytesAreOrdinary", "\xFF\xFE\0\x01\n[s]\nk=a\0b\n"s, "s", "k", "a\0b"s},
                      ReadCase{"ValueCutAt2047", "[s]\nk=" + std::string(3000, 'x') + "\n", "s", "k",
                               std::string(2047, 'x')},
                      ReadCase{"ValueOf2047Whole", "[s]\nk=" + std::string(2046, 'x') + "y\n", "s", "k",
                               std::string(2046, 'x') + "y"},
                      ReadCase{"QuotedValueCutAt2047", "[s]\nk=\"" + std::string(2100, 'x') + "\"\n", "s", "k",
                               std::string(2047, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRead, VeryLongLinesAndManyDamagedLinesAreRead) {
  // With no closing bracket this is a key line ahead of any section, so the reader has to pass
  // over all 100001 characters of it without taking it for a header.
  std::string text = "[" + std::string(100000, 'q') + "\n";
  // The s suffix matters: without it each append would stop at the NUL, add a bare "[" and no line
  // end, and run into the "[s]" below, which would then be a header of another name.
  for (int i = 0; i < 1000; ++i) text += "[\0\xFF=\n"s;
  text += "[s]\n" + std::string(100000, '=') + "\nk=found\n";
  EXPECT_EQ(ReadProfileValue(text, "s", "k"), "found");
  // The line of 100000 equals signs splits at the first one, which leaves an empty key and a value
  // of 99999 signs, cut to 2047. Asking for the empty key therefore finds that line.
  EXPECT_EQ(ReadProfileValue(text, "s", ""), std::string(2047, '='));
}

// ---- Integers ----

struct IntCase {
  const char* text;
  std::optional<int> expected;  // nothing: the caller's default
};

class ProfileInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInt, ReadsOrRefuses) {
  // These rows have no names and googletest numbers them, so the text is printed to identify a
  // failing one. The quotes around it make the empty text and the trailing blank in "5 " visible.
  EXPECT_EQ(ParseProfileInt(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Decimal text may have leading blanks and one sign, and must fit an int: 2147483647 passes and
// 2147483648 is refused, not clamped. Hexadecimal takes no sign and is read as a 32-bit pattern,
// so 0x80000000 is INT_MIN and 0xFFFFFFFF is -1. Leading zeros do not count towards the 32 bits
// (0x00000000ff is 255), but 0x100000000 needs a 33rd and is refused. The whole text has to be
// used up, so "12abc" and "5 " give nothing, not 12 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInt,
    ::testing::Values(IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"+7", 7}, IntCase{"-10000", -10000},
                      IntCase{" \t5", 5}, IntCase{"007", 7}, IntCase{"0x10", 16}, IntCase{"0X1f", 31},
                      IntCase{"0x00000000ff", 255}, IntCase{"0x7FFFFFFF", INT_MAX}, IntCase{"0x80000000", INT_MIN},
                      IntCase{"0xFFFFFFFF", -1}, IntCase{"-0x10", std::nullopt}, IntCase{"+0x10", std::nullopt},
                      IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                      IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                      IntCase{"99999999999999999999999", std::nullopt}, IntCase{"0x100000000", std::nullopt},
                      IntCase{"12abc", std::nullopt}, IntCase{"yes", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"-", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"0x1g", std::nullopt},
                      IntCase{"--1", std::nullopt}, IntCase{"- 1", std::nullopt}, IntCase{"1 2", std::nullopt},
                      IntCase{"1.5", std::nullopt}, IntCase{"5 ", std::nullopt}, IntCase{"x10", std::nullopt}));

// ---- Writing ----

struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  // Compared byte for byte, so a row also fixes the line ends and the blank lines that the edit
  // must leave as they were.
  std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, EditsOneLine) {
  const WriteCase& c = GetParam();
  // The edit works on text alone and returns the result. In the second call below the key is
  // already there, so even a row whose first call inserted a key or a section also goes through
  // the replacing path.
  std::string after = WriteProfileValue(c.before, c.section, c.key, c.value);
  EXPECT_EQ(after, c.after);
  // Writing the same again changes nothing.
  EXPECT_EQ(WriteProfileValue(after, c.section, c.key, c.value), after);
}

// A replaced line is rebuilt from the file's own spelling of the key, "=" and the new value, so "
// SAPI5 = 0 ; old" becomes "SAPI5=1" and loses its indent and tail. A new key goes after the last
// non-blank line of the first matching section, which keeps the blank lines before the next
// header; a new section goes to the end. Added lines take the line end the text already uses, or
// CR LF when it has none. A value stops at its first line break, so it cannot add a header or a
// second key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"NewFileUsesCrLf", "", "voice", "sapi5", "1", "[voice]\r\nsapi5=1\r\n"},
        WriteCase{"ReplaceKeepsOtherLinesAndSpelling",
                  "; mine\r\n[Voice]\r\n\r\n  SAPI5 = 0 ; old\r\nperson=x\r\n[other]\r\nk=1\r\n", "voice", "sapi5", "1",
                  "; mine\r\n[Voice]\r\n\r\nSAPI5=1\r\nperson=x\r\n[other]\r\nk=1\r\n"},
        WriteCase{"FirstOfTwoKeysReplaced", "[s]\nk=1\nk=2\n", "s", "K", "9", "[s]\nk=9\nk=2\n"},
        WriteCase{"NewKeyGoesToTheFirstOfTwoSections", "[s]\na=1\n\n[t]\nx=1\n[S]\nb=2\n", "s", "b", "3",
                  "[s]\na=1\nb=3\n\n[t]\nx=1\n[S]\nb=2\n"},
        WriteCase{"NewKeyAfterTheLastNonBlankLine", "[a]\r\nx=1\r\n; note\r\n\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
                  "[a]\r\nx=1\r\n; note\r\nz=3\r\n\r\n\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewKeyInASectionOfOnlyItsHeader", "[a]\n\n[b]\n", "A", "k", "1", "[a]\nk=1\n\n[b]\n"},
        WriteCase{"NewKeyKeepsTheSectionSpelling", "[ Voice ]\n", "voice", "x", "1", "[ Voice ]\nx=1\n"},
        WriteCase{"NewSectionAtTheEndWithTheFilesLf", "[a]\nx=1\n\n", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
        WriteCase{"NewKeyAfterALastLineWithoutLineEnd", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        WriteCase{"NewSectionAfterALastLineWithoutLineEnd", "[a]\r\nx=1", "b", "y", "2",
                  "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"HeaderAloneWithoutLineEnd", "[a]", "a", "k", "1", "[a]\r\nk=1\r\n"},
        WriteCase{"ReplaceOnALastLineWithoutLineEnd", "[a]\nx=1", "a", "x", "5", "[a]\nx=5"},
        WriteCase{"KeyWithoutEqualsGetsAValue", "[a]\nflag\nz=0\n", "a", "FLAG", "1", "[a]\nflag=1\nz=0\n"},
        WriteCase{"LinesBeforeAnySectionUntouched", "k=1\n[a]\n", "a", "k", "2", "k=1\n[a]\nk=2\n"},
        WriteCase{"DamagedLinesKept", "[a\n\xFF\0junk\n[a]\nk=0\n"s, "a", "k", "1", "[a\n\xFF\0junk\n[a]\nk=1\n"s},
        WriteCase{"CommentedKeyIsNotReplaced", "[a]\n;k=0\n", "a", "k", "1", "[a]\n;k=0\nk=1\n"},
        WriteCase{"Cp1250ValueBytesKept", "", "Voice", "person", "\x8A\xE1rka", "[Voice]\r\nperson=\x8A\xE1rka\r\n"},
        WriteCase{"NamesWrittenWithoutOuterBlanks", "", " s ", "\tk ", "v", "[s]\r\nk=v\r\n"},
        WriteCase{"ValueStopsAtALineBreak", "", "a", "k", "one\r\n[evil]\r\nx=1", "[a]\r\nk=one\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWrite, WrittenValuesReadBack) {
  std::string text;
  text = WriteProfileValue(text, "voice", "voiceallowed", "1");
  text = WriteProfileValue(text, "Voice", "SAPI5", "0");
  text = WriteProfileValue(text, "sounds", "sndvolume", "-2500");
  // The key was stored as SAPI5 under [voice]. This call finds it in spite of both spellings,
  // turns 0 into 1 in place and keeps the stored names, so the text below still has one such line.
  text = WriteProfileValue(text, "VOICE", "sapi5", "1");
  EXPECT_EQ(text, "[voice]\r\nvoiceallowed=1\r\nSAPI5=1\r\n[sounds]\r\nsndvolume=-2500\r\n");
  EXPECT_EQ(ReadProfileValue(text, "voice", "sapi5"), "1");
  EXPECT_EQ(ReadProfileValue(text, "Sounds", "SNDVOLUME"), "-2500");
}

// ---- The file ----

TEST(SettingsFile, MissingFileGivesTheDefaults) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  EXPECT_FALSE(file.Exists());
  // Each default differs from the empty or zero value of its type ("none", 1000, true), so a
  // reader that ignored its last argument would be caught.
  EXPECT_EQ(file.ReadString("Voice", "person", "none"), "none");
  EXPECT_EQ(file.ReadInt("environment", "language", 1000), 1000);
  EXPECT_TRUE(file.ReadBool("voice", "voiceallowed", true));
}

TEST(SettingsFile, WriteCreatesTheFileAndReadsGoThroughIt) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // There is no file yet, so this write creates it, and with no line end to copy it uses CR LF.
  // The sections then stand in the order in which they were first written to.
  file.WriteInt("sounds", "sndvolume", -10000);
  file.WriteBool("keyboard", "braillekeys", true);
  file.WriteBool("keyboard", "autochanging", false);
  // The value is stored exactly as given, blanks and quotes included. Reading takes both away, so
  // it comes back below as plain Czech: a value with outer blanks or its own pair of quotes does
  // not survive the round trip.
  file.WriteString("Voice", "person", " 'Czech' ");
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(ReadBytes(file.Path()),
            "[sounds]\r\nsndvolume=-10000\r\n[keyboard]\r\nbraillekeys=1\r\nautochanging=0\r\n"
            "[Voice]\r\nperson= 'Czech' \r\n");
  EXPECT_EQ(file.ReadInt("SOUNDS", "sndvolume", 0), -10000);
  EXPECT_TRUE(file.ReadBool("keyboard", "braillekeys", false));
  // The default is the opposite of the stored value, as in the line above, so a pass proves that
  // the value came from the file.
  EXPECT_FALSE(file.ReadBool("keyboard", "autochanging", true));
  EXPECT_EQ(file.ReadString("voice", "person", ""), "Czech");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SettingsFile, NothingIsCached) {
  TempFolder dir;
  SettingsFile first(dir.File("sedma.ini"));
  // Two objects on one path stand for two independent users of the file; neither may answer from a
  // copy it made earlier.
  SettingsFile second(dir.File("sedma.ini"));
  first.WriteInt("environment", "language", 2000);
  EXPECT_EQ(second.ReadInt("environment", "language", 1000), 2000);
  WriteBytes(first.Path(), "[environment]\nlanguage=3000\n; edited by hand\n");
  EXPECT_EQ(first.ReadInt("environment", "language", 1000), 3000);
  // A write starts from the bytes now on disk, not from what this object last saw, so the edit
  // made by hand survives. The new key goes after the comment, the last non-blank line of the
  // section, and takes the LF of the edited file.
  second.WriteInt("environment", "echo", 2);
  EXPECT_EQ(ReadBytes(first.Path()), "[environment]\nlanguage=3000\n; edited by hand\necho=2\n");
}

TEST(SettingsFile, BooleansAreIntegers) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // Any integer other than 0 is true, in either notation and with either sign: 2, -1 and 0x10.
  // Text that is no integer leaves the choice to the caller's default, and the empty values of f
  // and g count as such text.
  WriteBytes(file.Path(), "[k]\na=2\nb=-1\nc=0x10\nd=yes\ne=0\nf=\ng\n");
  EXPECT_TRUE(file.ReadBool("k", "a", false));
  EXPECT_TRUE(file.ReadBool("k", "b", false));
  EXPECT_TRUE(file.ReadBool("k", "c", false));
  // Asked twice with opposite defaults: both come back unchanged, which shows that "yes" is read
  // neither as true nor as false.
  EXPECT_FALSE(file.ReadBool("k", "d", false));
  EXPECT_TRUE(file.ReadBool("k", "d", true));
  EXPECT_FALSE(file.ReadBool("k", "e", true));
  EXPECT_TRUE(file.ReadBool("k", "f", true));
  EXPECT_TRUE(file.ReadBool("k", "g", true));
  // A key without a value reads as an empty string, not as the default.
  EXPECT_EQ(file.ReadString("k", "g", "default"), "");
}

TEST(SettingsFile, LongValueComesBackCutThroughTheBuffer) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // Reading applies the limit of 2047 characters, so the test goes through the file to show that
  // the limit also holds for a value this class wrote itself.
  file.WriteString("Voice", "person", std::string(5000, 'v'));
  EXPECT_EQ(file.ReadString("Voice", "person", ""), std::string(2047, 'v'));
}

TEST(SettingsFile, AFolderInTheFilesPlaceReadsAsMissingAndCannotBeWritten) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // A folder takes up the path, so a plain check that the path exists would say yes. Exists() must
  // still say no, and reads must fall back to their defaults without an error.
  fs::create_directory(file.Path());
  EXPECT_FALSE(file.Exists());
  EXPECT_EQ(file.ReadInt("environment", "language", 1000), 1000);
  try {
    file.WriteInt("environment", "language", 2000);
    // FAIL leaves the test at once. Without it a write that raised nothing would skip the handler
    // below, and the message would go unchecked.
    FAIL() << "the write succeeded";
  } catch (const SettingsWriteError& error) {
    // The message is the path followed by the system's own text for the error, which is why the
    // exception is caught here and not just expected by type.
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file.Path() + ": Is a directory");
  }
  EXPECT_TRUE(fs::is_directory(file.Path()));
  // The one entry is the folder itself, so the failed write left no temporary file next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SettingsFile, AMissingFolderCannotBeWritten) {
  TempFolder dir;
  // The parent folder "gone" is not there. The write must report that and not create the folder,
  // which the last line of the test checks.
  SettingsFile file(dir.File("gone/sedma.ini"));
  try {
    file.WriteBool("voice", "voiceallowed", true);
    FAIL() << "the write succeeded";
  } catch (const SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file.Path() + ": No such file or directory");
  }
  EXPECT_FALSE(fs::exists(dir.File("gone")));
}

// A write cut short (here by the file size limit, as a full disk would) throws
// and leaves the previous file as it was, with no temporary file beside it.
TEST(SettingsFile, AFailedWriteLeavesThePreviousFileIntact) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  const std::string before = "[voice]\r\nvoiceallowed=1\r\n";
  WriteBytes(file.Path(), before);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
  // write fail with an error code that the class can report.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The old text has 25 bytes, so the limit is 33, while the new text needs 134: the 25,
  // "person=", 100 letters and CR LF. The write can therefore begin but not finish. The soft limit
  // alone is lowered, so it can be raised again without special rights.
  small.rlim_cur = before.size() + 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is kept in variables and checked later, because the limit applies to any file this
  // process writes, a redirected test log included.
  bool threw = false;
  std::string message;
  try {
    file.WriteString("Voice", "person", std::string(100, 'p'));
  } catch (const SettingsWriteError& error) {
    threw = true;
    message = error.what();
  }
  // The limit and the signal action belong to the whole process, so both go back before the first
  // check and before other tests run.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_TRUE(threw);
  EXPECT_EQ(message, "Unable to write to " + file.Path() + ": File too large");
  EXPECT_EQ(ReadBytes(file.Path()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SettingsFile, AReplacedFileKeepsItsPermissions) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  WriteBytes(file.Path(), "[a]\n");
  // A replacement is a new file with a mode of its own, so the old mode has to be carried over on
  // purpose. Here only the owner may read and write, and a write must not widen that.
  fs::permissions(file.Path(), fs::perms::owner_read | fs::perms::owner_write);
  file.WriteInt("a", "k", 1);
  EXPECT_EQ(fs::status(file.Path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(file.Path()), "[a]\nk=1\n");
}

// Every start writes its values back: where they are there already, the file
// is not replaced. A replacement is a new file: a second name linked to the
// old one then no longer names the file at the path (inode numbers alone can
// be reused by the very next replacement).
TEST(SettingsFile, AWriteOfWhatTheFileHoldsLeavesItAlone) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  file.WriteStrings({{"voice", "pitch", "50"}, {"voice", "speed", "120"}});
  const std::string witness = dir.File("witness");
  // A hard link gives the same file a second name. Renaming a new file over the path moves that
  // one name away and leaves the witness on the old file, so the two stay equivalent just as long
  // as nothing was replaced.
  fs::create_hard_link(file.Path(), witness);
  file.WriteString("VOICE", "pitch", "50");
  // The same values in another order, and above with another spelling of the section, edit the
  // text into the very bytes it had. It is the resulting text that decides whether the file is
  // replaced, not the form of the call.
  file.WriteStrings({{"voice", "speed", "120"}, {"voice", "pitch", "50"}});
  EXPECT_TRUE(fs::equivalent(file.Path(), witness)) << "replaced with the same bytes";

  file.WriteInt("voice", "speed", 121);
  EXPECT_FALSE(fs::equivalent(file.Path(), witness));
  EXPECT_EQ(file.ReadInt("voice", "speed", 0), 121);
}

// A file the player made read-only, under a handler: each failed write is
// told instead of thrown, the file keeps its bytes, and the values written
// are read back for the rest of the run; a write once the file may be
// written again puts them all in it.
TEST(SettingsFile, AReadOnlyFileUnderAHandlerKeepsItsBytesAndTheRunKeepsTheValues) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  const std::string before = "; frozen\r\n[keyboard]\r\nbraillekeys=0\r\necho=2\r\n";
  WriteBytes(file.Path(), before);
  // Renaming over a file needs rights to the folder, not to the file, so a replacement could still
  // go through here. The refusal has to come from the file's own mode.
  ASSERT_EQ(::chmod(file.Path().c_str(), 0444), 0);
  std::vector<std::string> told;
  file.SetWriteFailureHandler([&told](const SettingsWriteError& error) { told.push_back(error.what()); });

  file.WriteBool("keyboard", "braillekeys", true);
  // Two values in one call are one write, so the handler hears of them once: two calls, two
  // messages.
  file.WriteStrings({{"sounds", "sndvolume", "-300"}, {"keyboard", "echo", "0"}});
  const std::string refused = "Unable to write to " + file.Path() + ": Permission denied";
  EXPECT_EQ(told, (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(ReadBytes(file.Path()), before);
  EXPECT_EQ(fs::status(file.Path()).permissions(), fs::perms(0444));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  // The file still holds 0 and the default is false, so true can come from nowhere but the value
  // kept after the failed write.
  EXPECT_TRUE(file.ReadBool("keyboard", "braillekeys", false));
  EXPECT_EQ(file.ReadInt("sounds", "sndvolume", 0), -300);
  // Three numbers tell the sources apart: 2 is in the file, 1 is the default and 0 is what was
  // written in vain.
  EXPECT_EQ(file.ReadInt("keyboard", "echo", 1), 0);
  // What was not written over reads as the file has it.
  EXPECT_EQ(file.ReadString("voice", "person", "none"), "none");

  ASSERT_EQ(::chmod(file.Path().c_str(), 0644), 0);
  // This write names an unrelated key, yet it carries the kept values along. The keyboard lines
  // change where they stand, then the sections for sounds and environment follow at the end.
  file.WriteInt("environment", "language", 2000);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(ReadBytes(file.Path()),
            "; frozen\r\n[keyboard]\r\nbraillekeys=1\r\necho=0\r\n[sounds]\r\nsndvolume=-300\r\n"
            "[environment]\r\nlanguage=2000\r\n");

  // Without a handler a failed write throws again.
  ASSERT_EQ(::chmod(file.Path().c_str(), 0444), 0);
  // An empty handler brings the throwing behaviour back, so a caller without one cannot miss a
  // failed write.
  file.SetWriteFailureHandler(nullptr);
  EXPECT_THROW(file.WriteInt("keyboard", "echo", 1), SettingsWriteError);
}

// A file that exists but cannot be read (a folder in its place here) keeps
// nothing in force: its other values are unknown, and a later write must not
// put a file of one value in its place.
TEST(SettingsFile, AnUnreadableFileUnderAHandlerKeepsNothingInForce) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  fs::create_directory(file.Path());
  int told = 0;
  file.SetWriteFailureHandler([&told](const SettingsWriteError&) { ++told; });
  file.WriteInt("keyboard", "echo", 2);
  EXPECT_EQ(told, 1);
  // The default 1 comes back, not the 2 just written. This is the opposite of the read-only case,
  // where the file could be read and the value was kept.
  EXPECT_EQ(file.ReadInt("keyboard", "echo", 1), 1);
  EXPECT_TRUE(fs::is_directory(file.Path()));
}

struct PathCase {
  const char* executable;
  const char* settings;
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, ReplacesTheExtensionOfTheFileName) {
  EXPECT_EQ(SettingsPathFor(GetParam().executable), GetParam().settings);
}

// The extension starts at the last dot of the file name: sedma.x.y becomes sedma.x.ini. A dot in a
// folder name does not count, so /opt/v1.2/sedma gets .ini added at its end instead of being cut
// to /opt/v1.ini.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsPath,
                         ::testing::Values(PathCase{"/opt/sedma/sedma", "/opt/sedma/sedma.ini"},
                                           PathCase{"/opt/sedma/sedma.exe", "/opt/sedma/sedma.ini"},
                                           PathCase{"/opt/v1.2/sedma", "/opt/v1.2/sedma.ini"},
                                           PathCase{"./run/sedma.x.y", "./run/sedma.x.ini"},
                                           PathCase{"sedma", "sedma.ini"}));

}  // namespace
}  // namespace sedma::test
