/*
 * Feeds KeyDecoder the bytes a terminal sends and compares the device key codes that come out. A
 * table covers what each byte sequence means, run through one helper that feeds the reads and then
 * settles what is still held. The tests after it call Feed, Tick and Finish by hand to pin down
 * when a held Esc is given up. Time is only ever passed in, never read from a clock, so the edges
 * of the wait are exact to the millisecond and no test sleeps.
 */
#include "console/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sedma {
namespace {

using namespace std::chrono_literals;

struct DecodeCase {
  const char* what;
  // Each arrives in a read of its own, shortly after the one before.
  std::vector<std::string> reads;
  // The codes of all reads and of the final settling together, in order; a case does not say which
  // call gave which code.
  KeyCodes keys;
};

// Feeds the reads 1 ms apart, then lets the escape wait run out.
KeyCodes DecodeAll(const std::vector<std::string>& reads) {
  KeyDecoder decoder;
  KeyClock::time_point now{};
  KeyCodes keys;
  for (const auto& read : reads) {
    now += 1ms;
    auto got = decoder.Feed(read, now);
    keys.insert(keys.end(), got.begin(), got.end());
  }
  // A full wait after the last read is also past a wait counted from any earlier byte, so whatever
  // is still held must settle here.
  auto settled = decoder.Tick(now + kEscapeWait);
  keys.insert(keys.end(), settled.begin(), settled.end());
  // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_FALSE(decoder.Holding());
  return keys;
}

// Arrows are 128 plus 1, 2, 4 or 8. Shift adds 16 (Left 132, Shift+Left 148) and Ctrl adds 1 to
// Left and Right (133, 137). In the sequences the number after the semicolon is one plus Shift 1,
// Alt 2, Ctrl 4, so 6 is Ctrl+Shift. Codes are not unique to a key: F6 shares 8 with Backspace, F8
// shares 13 with Enter. A trailing x or y shows that decoding resumes right after a dropped
// sequence.
const DecodeCase kCases[] = {
    // typed characters
    {"ASCII letters", {"ab"}, {'a', 'b'}},
    {"UTF-8 c caron", {"č"}, {0xE8}},
    {"UTF-8 Z caron and l acute", {"Žĺ"}, {0x8E, 0xE5}},
    {"no CP1250 byte for it", {"☺x"}, {'x'}},
    {"malformed UTF-8 dropped", {"\xC4x\x8D"}, {'x'}},
    {"space", {" "}, {' '}},
    {"Enter as CR and as LF", {"\r", "\n"}, {13, 13}},
    {"Backspace as DEL and as BS", {"\x7F", "\b"}, {8, 8}},
    // Esc
    {"lone Esc after the wait", {"\x1B"}, {27}},
    {"Esc twice", {"\x1B\x1B"}, {27, 27}},
    // arrows, CSI and SS3
    {"arrows CSI", {"\x1B[A\x1B[B\x1B[D\x1B[C"}, {129, 130, 132, 136}},
    {"arrows SS3", {"\x1BOA\x1BOB\x1BOD\x1BOC"}, {129, 130, 132, 136}},
    {"Shift+arrows", {"\x1B[1;2A\x1B[1;2B\x1B[1;2D\x1B[1;2C"}, {145, 146, 148, 152}},
    {"Shift+arrows of older xterms", {"\x1BO2D\x1BO2C"}, {148, 152}},
    {"Ctrl+Left/Right", {"\x1B[1;5D\x1B[1;5C"}, {133, 137}},
    {"Ctrl wins over Shift", {"\x1B[1;6D\x1B[1;6C"}, {133, 137}},
    {"Ctrl+Up is Up, Alt is ignored", {"\x1B[1;5A\x1B[1;3B"}, {129, 130}},
    // function keys
    {"F6 F7 F8", {"\x1B[17~\x1B[18~\x1B[19~"}, {8, 7, 13}},
    {"Shift+F6 of xterm and tmux", {"\x1B[17;2~"}, {25}},
    {"Shift+F6 of the Linux console", {"\x1B[32~"}, {25}},
    {"Shift+F8 is F8", {"\x1B[19;2~"}, {13}},
    {"keypad Enter in application mode", {"\x1BOM"}, {13}},
    // the history's keys, which are the terminal's own
    {"Ctrl+R", {"\x12"}, {kRepeatLastKey}},
    {"Ctrl+Page Up/Down of xterm and tmux", {"\x1B[5;5~\x1B[6;5~"}, {kHistoryBackKey, kHistoryForwardKey}},
    {"Ctrl+Shift+Page Up/Down", {"\x1B[5;6~\x1B[6;6~"}, {kHistoryBackKey, kHistoryForwardKey}},
    {"Ctrl+Page Up/Down of rxvt", {"\x1B[5^\x1B[6^"}, {kHistoryBackKey, kHistoryForwardKey}},
    {"Page Up/Down alone are no key", {"\x1B[5~\x1B[6~\x1B[5;2~x"}, {'x'}},
    // sequences split over reads
    {"arrow split after Esc", {"\x1B", "[D"}, {132}},
    {"modified arrow split in its parameters", {"\x1B[1;", "2C"}, {152}},
    {"F6 split before its final", {"\x1B[17", "~"}, {8}},
    {"UTF-8 split", {"\xC4", "\x8D"}, {0xE8}},
    // sequences that are no key of the device
    {"xterm F1", {"\x1BOPx"}, {'x'}},
    {"Linux console F1", {"\x1B[[Ax"}, {'x'}},
    {"F5 and Home", {"\x1B[15~\x1B[H\x1B[1~x"}, {'x'}},
    {"private-mode reply", {"\x1B[?1;2cx"}, {'x'}},
    {"Alt+letter", {"\x1Bxy"}, {'y'}},
    {"Alt+c caron", {"\x1B\xC4\x8Dy"}, {'y'}},
    {"unfinished sequence dropped after the wait", {"\x1B[1;"}, {}},
    {"a control byte breaks a sequence off", {"\x1B[1\r"}, {13}},
    {"endless parameters", {"\x1B[" + std::string(100, '1'), "1Ax"}, {'x'}},
    // 2^32 + 17: a number that wrapped around would be F6's 17
    {"a parameter too big for any key", {"\x1B[4294967313~x"}, {'x'}},
};

TEST(KeyDecoder, DecodesTheBytesOfTerminals) {
  for (const auto& c : kCases) {
    EXPECT_EQ(DecodeAll(c.reads), c.keys) << c.what;
  }
}

TEST(KeyDecoder, EscWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  KeyClock::time_point start{};
  EXPECT_TRUE(decoder.Feed("\x1B", start).empty());
  EXPECT_TRUE(decoder.Tick(start + kEscapeWait - 1ms).empty());
  // The last millisecond still belongs to the sequence: one Up key, not Esc followed by two
  // characters.
  EXPECT_EQ(decoder.Feed("[A", start + kEscapeWait - 1ms), (KeyCodes{129}));
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnceTheWaitIsOver) {
  KeyDecoder decoder;
  KeyClock::time_point start{};
  decoder.Feed("a\x1B", start);
  EXPECT_TRUE(decoder.Tick(start + kEscapeWait - 1ms).empty());
  // The wait is over at exactly kEscapeWait, not only after it.
  EXPECT_EQ(decoder.Tick(start + kEscapeWait), (KeyCodes{27}));
  // What comes after the wait is a key of its own.
  EXPECT_EQ(decoder.Feed("[", start + kEscapeWait + 1ms), (KeyCodes{'['}));
}

TEST(KeyDecoder, TheWaitCountsFromTheFirstHeldByte) {
  KeyDecoder decoder;
  KeyClock::time_point start{};
  decoder.Feed("\x1B", start);
  decoder.Feed("[1", start + 40ms);
  // Not a lone Esc, and too late to be finished: dropped.
  EXPECT_TRUE(decoder.Tick(start + kEscapeWait).empty());
  // An empty Tick alone would also fit a decoder that is still waiting. Had the read at 40 ms
  // restarted the wait, it would run to 40 ms past kEscapeWait and the bytes would still be held
  // here.
  EXPECT_FALSE(decoder.Holding());
}

TEST(KeyDecoder, EndOfInputSettlesALoneEsc) {
  KeyDecoder decoder;
  decoder.Feed("\x1B", KeyClock::time_point{});
  // Finish takes no time: with no more input to come, the Esc is settled without its wait.
  EXPECT_EQ(decoder.Finish(), (KeyCodes{27}));
  EXPECT_FALSE(decoder.Holding());
}

}  // namespace
}  // namespace sedma
