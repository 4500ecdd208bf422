/*
 * Calls the runtime's statements other than print directly and compares their results with literal
 * values. The test host supplies keys, counter, time and language and records the sounds, so the
 * results don't depend on the machine. Numbers reach the statements as doubles, and many checks
 * pin how fractions and values out of range are treated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "support/recordinghost.h"

namespace sedma::test {
namespace {

TEST(Inkey, TakesTheKeyAndEmptiesTheBuffer) {
  TestDevice d;
  d.runtime.KeyBuffer = "x";
  EXPECT_EQ(d.runtime.inkey(), "x");
  // Without a buffered key inkey turns to the host, which here has none to give; getting "x" again
  // would mean that the buffer was not emptied.
  d.host.keys = {""};
  EXPECT_EQ(d.runtime.inkey(), "");
  EXPECT_TRUE(d.runtime.KeyBuffer.empty());
}

TEST(Random, SequenceAndRememberedNumber) {
  TestDevice d;
  EXPECT_EQ(d.runtime.rnd(0), 0);  // nothing drawn yet
  // A separate generator with the same starting seed foretells the draws. rnd(1) takes the next
  // one; rnd(0) repeats the last without advancing, which is why the rnd(1) after two repeats
  // gives the third.
  RandomGenerator reference;
  double first = reference.Draw();
  double second = reference.Draw();
  double third = reference.Draw();
  EXPECT_EQ(d.runtime.rnd(1), first);
  EXPECT_EQ(d.runtime.rnd(0), second);
  EXPECT_EQ(d.runtime.rnd(0), second);
  EXPECT_EQ(d.runtime.rnd(1), third);
  // seed 0 -> 1 -> 134775814: the generator's own constants
  EXPECT_EQ(first, 1 / 4294967296.0);
  // The seed is divided by 2^32, so this draw is about 0.0314.
  EXPECT_EQ(second, 134775814 / 4294967296.0);
}

TEST(Random, RandomizeSeedsFromTheCounterOrTheFixedSeed) {
  TestDevice d;
  d.host.counter = 12345;
  d.runtime.randomize();
  EXPECT_EQ(d.runtime.Random.seed, 12345u);
  d.runtime.FixedSeed = 42;
  // A negative argument reseeds too, and the fixed seed wins over the counter. The seed is still
  // exactly 42 afterwards, so nothing was drawn from it yet.
  d.runtime.rnd(-1);
  EXPECT_EQ(d.runtime.Random.seed, 42u);
}

// Fractions are cut from address and value, then the value is taken modulo 256: 300 - 256 = 44,
// and -1 becomes 255.
TEST(Poke, StoresTheLowByteOfTheTruncatedValue) {
  const struct {
    double address, value;
    std::size_t cell;
    int byte;
  } cases[] = {{50790, 6, 50790, 6}, {10, 3.9, 10, 3},  {10, 300, 10, 44},
               {10, 256, 10, 0},     {10, -1, 10, 255}, {20.7, 1, 20, 1}};
  for (const auto& c : cases) {
    TestDevice d;
    // The memory starts out as zeros, so without this fill the case that stores 0 (from 256) would
    // pass even if nothing were written.
    d.runtime.Ram.fill(0x5A);
    d.runtime.poke(c.address, c.value);
    EXPECT_EQ(d.runtime.Ram[c.cell], c.byte) << c.address << " " << c.value;
  }
}

// The addresses must not wrap round: 65536 would land in cell 0 and -1 in cell 65535.
TEST(Poke, OutsideTheMemoryChangesNothing) {
  TestDevice d;
  d.runtime.poke(65536, 1);
  d.runtime.poke(-1, 1);
  for (auto byte : d.runtime.Ram) ASSERT_EQ(byte, 0);
}

TEST(TextFunctions, TimeLeftChrAndVal) {
  TestDevice d;
  d.host.time = {9, 5, 7};
  std::string time = d.runtime.timestring();
  EXPECT_EQ(time, "09 05 07 ");
  EXPECT_EQ(Runtime::leftstring(time, 2), "09");
  EXPECT_EQ(Runtime::val(Runtime::leftstring(time, 2)), 9);
  EXPECT_EQ(Runtime::leftstring(time, 5), "09 05");
  EXPECT_EQ(Runtime::leftstring("abc", 0), "");
  EXPECT_EQ(Runtime::leftstring("abc", -2), "");
  EXPECT_EQ(Runtime::leftstring("abc", 99), "abc");
  EXPECT_EQ(Runtime::leftstring("abc", 1.9), "a");
  EXPECT_EQ(Runtime::chrstring(130), std::string(1, '\x82'));
  EXPECT_EQ(Runtime::chrstring(258), std::string(1, '\x02'));
  // Built with a length, because a plain "" literal would compare as an empty string instead of
  // one zero byte.
  EXPECT_EQ(Runtime::chrstring(0), std::string(1, '\0'));
}

// Leading blanks are skipped, but anything left over after the number, even a blank, makes the
// result 0. A percent sign introduces hexadecimal digits, with the minus before it: "-%10" is -16.
TEST(TextFunctions, ValOfDecimalTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{" 7", 7}, {"7 ", 0},  {"1.5", 1.5}, {"1,5", 0},   {"", 0},     {"-2e3", -2000}, {"+4", 4},
               {"1e", 0}, {"abc", 0}, {".5", 0.5},  {"%ff", 255}, {"%1F", 31}, {" -%10", -16}};
  for (const auto& c : cases) {
    EXPECT_EQ(Runtime::val(c.text), c.value) << c.text;
  }
}

// A percent sign anywhere rules out the quiet 0 that other unreadable texts give. "%100000000" is
// 2^32, one more than 32 bits can hold.
TEST(TextFunctions, ValWithPercentThatIsNoIntegerEndsTheRun) {
  for (const char* text : {"12%", "%", "%fg", "%100000000", "1%5"}) {
    EXPECT_THROW(Runtime::val(text), RunError) << text;
  }
  // The message is UTF-8, the text's own letters too.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {{"%x", "'$x' is not a valid integer value"}, {Cp("%ž"), "'$ž' is not a valid integer value"}};
  for (const auto& c : cases) {
    try {
      Runtime::val(c.text);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const RunError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(DataFileStatements, MissingFileIsFatalWithTheLocalisedMessage) {
  TestDevice d;
  d.runtime.DataFilePath = "/nonexistent/data.dta";
  d.host.languageBase = kEnglishBase;
  try {
    d.runtime.readstring();
    FAIL() << "no error";
  } catch (const MissingFileError& e) {
    EXPECT_EQ(e.Path(), "/nonexistent/data.dta");
    // The message is English although the Czech base is passed here: its language was settled by
    // the host's languageBase when the error was thrown.
    EXPECT_EQ(ErrorText(e, kCzechBase), "Can't find the file /nonexistent/data.dta");
  }
  // Both in UTF-8: the table's text and a path with letters the code page lacks.
  d.runtime.DataFilePath = "/nonexistent/jiří-тест/data.dta";
  d.host.languageBase = kCzechBase;
  try {
    d.runtime.readnumber();
    FAIL() << "no error";
  } catch (const FatalError& e) {  // as the front ends catch it
    EXPECT_EQ(ErrorText(e, kCzechBase), "Nelze nalézt soubor /nonexistent/jiří-тест/data.dta");
  }
}

TEST(DataFileStatements, ReadFromTheOpenedFile) {
  auto path = std::filesystem::temp_directory_path() / "sedma-statements.dta";
  std::ofstream(path) << "abc,2.5\r\n";
  TestDevice d;
  d.runtime.DataFilePath = path.string();
  // Both reads share one position: the comma ends "abc", and readnumber goes on from there.
  d.runtime.OpenDataFile(DataFile("abc,2.5\r\n"));
  EXPECT_EQ(d.runtime.readstring(), "abc");
  EXPECT_EQ(d.runtime.readnumber(), 2.5);
  std::filesystem::remove(path);
}

// Truncation is towards zero, so -2.5 becomes -2 and not -3, and a negative number still reaches
// the host.
TEST(DeviceSounds, ClickNumberIsTruncated) {
  TestDevice d;
  d.runtime.click(13.8);
  d.runtime.click(-2.5);
  d.runtime.beep();
  EXPECT_EQ(d.host.events, (std::vector<std::string>{"click 13", "click -2", "beep"}));
}

}  // namespace
}  // namespace sedma::test
