// The Windows console's key records give the codes that the key decoder gives
// for the bytes a Linux terminal sends for the same keys.
#include "console/consolekeys.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keydecoder.h"

namespace sedma {
namespace {

using namespace std::chrono_literals;
namespace ck = consolekey;

// The decoder's codes for a terminal's bytes, the escape wait run out.
KeyCodes Decoded(const std::string& bytes) {
  KeyDecoder decoder;
  KeyCodes keys = decoder.Feed(bytes, KeyClock::time_point{});
  // A lone Esc byte may be the start of a longer sequence, so it is settled only once kEscapeWait
  // has passed. The times are made up from the clock's zero, so the test does not really wait.
  KeyCodes settled = decoder.Tick(KeyClock::time_point{} + kEscapeWait);
  keys.insert(keys.end(), settled.begin(), settled.end());
  return keys;
}

// keyDown and repeatCount stay at the record's own defaults; a test that needs a release or a held
// key sets them afterwards. The rows with a virtualKey of 0 rely on the character alone.
ConsoleKeyRecord Key(std::uint16_t virtualKey, char16_t character = 0, std::uint32_t controlKeys = 0) {
  ConsoleKeyRecord record;
  record.virtualKey = virtualKey;
  record.character = character;
  record.controlKeys = controlKeys;
  return record;
}

struct SameKey {
  const char* what;
  ConsoleKeyRecord record;
  std::string terminalBytes;  // what a Linux terminal sends for it
};

// In the terminal's sequences the number after the semicolon is 1, plus 1 for Shift, 2 for Alt and
// 4 for Ctrl: Ctrl+Shift+Left is 1 + 1 + 4 = 6. Ctrl+R carries 0x12, the control character of R
// (0x52 & 0x1F). AltGr comes as right Alt with left Ctrl, and must still give its letter.
const SameKey kSameKeys[] = {
    {"a letter", Key('A', u'a'), "a"},
    {"a capital", Key('A', u'A', ck::Shift), "A"},
    {"c caron", Key(0, u'č'), "č"},
    {"Z caron", Key(0, u'Ž', ck::Shift), "Ž"},
    {"l acute", Key(0, u'ĺ'), "ĺ"},
    {"space", Key(0x20, u' '), " "},
    {"a digit", Key('7', u'7'), "7"},
    {"a question mark", Key(0xBF, u'?', ck::Shift), "?"},
    {"Enter", Key(0x0D, u'\r'), "\r"},
    {"keypad Enter", Key(0x0D, u'\r', 0x0100), "\x1BOM"},
    {"Backspace", Key(0x08, u'\b'), "\x7F"},
    {"Esc", Key(ck::Escape, u'\x1B'), "\x1B"},
    {"Esc without its character (Wine's console)", Key(ck::Escape), "\x1B"},
    {"Tab", Key(0x09, u'\t'), "\t"},
    {"Up", Key(ck::Up), "\x1B[A"},
    {"Down", Key(ck::Down), "\x1B[B"},
    {"Left", Key(ck::Left), "\x1B[D"},
    {"Right", Key(ck::Right), "\x1B[C"},
    {"Shift+Up", Key(ck::Up, 0, ck::Shift), "\x1B[1;2A"},
    {"Shift+Left", Key(ck::Left, 0, ck::Shift), "\x1B[1;2D"},
    {"Ctrl+Left", Key(ck::Left, 0, ck::LeftCtrl), "\x1B[1;5D"},
    {"Ctrl+Right, right Ctrl", Key(ck::Right, 0, ck::RightCtrl), "\x1B[1;5C"},
    {"Ctrl+Shift+Left", Key(ck::Left, 0, ck::LeftCtrl | ck::Shift), "\x1B[1;6D"},
    {"Ctrl+Up is Up", Key(ck::Up, 0, ck::LeftCtrl), "\x1B[1;5A"},
    {"Alt+Down is Down", Key(ck::Down, 0, ck::LeftAlt), "\x1B[1;3B"},
    {"F6", Key(ck::F6), "\x1B[17~"},
    {"Shift+F6", Key(ck::F6, 0, ck::Shift), "\x1B[17;2~"},
    {"F7", Key(ck::F7), "\x1B[18~"},
    {"F8", Key(ck::F8), "\x1B[19~"},
    {"Ctrl+R", Key('R', u'\x12', ck::LeftCtrl), "\x12"},
    {"Ctrl+Page Up", Key(ck::PageUp, 0, ck::LeftCtrl), "\x1B[5;5~"},
    {"Ctrl+Page Down", Key(ck::PageDown, 0, ck::RightCtrl), "\x1B[6;5~"},
    {"Page Up alone", Key(ck::PageUp), "\x1B[5~"},
    {"F1", Key(0x70), "\x1BOP"},
    {"F5", Key(0x74), "\x1B[15~"},
    {"Home", Key(0x24), "\x1B[H"},
    {"Alt+x", Key('X', u'x', ck::LeftAlt), "\x1Bx"},
    {"AltGr types its letter", Key('V', u'@', ck::RightAlt | ck::LeftCtrl), "@"},
    {"no code page byte for it", Key(0, u'☺'), "☺"},
    {"Shift alone", Key(0x10, 0, ck::Shift), ""},
};

TEST(ConsoleKeys, EachRecordGivesTheCodesOfTheSameKeyOnATerminal) {
  for (const SameKey& key : kSameKeys) {
    // The expected codes come from the decoder, so a row asks only that both sides agree. Empty
    // bytes stand for a key that types nothing.
    EXPECT_EQ(KeyCodesOf(key.record), Decoded(key.terminalBytes)) << key.what;
  }
}

TEST(ConsoleKeys, ReleasesRepeatsAndHalvesOfAPair) {
  ConsoleKeyRecord released = Key('A', u'a');
  released.keyDown = false;
  EXPECT_EQ(KeyCodesOf(released), KeyCodes{}) << "a release types nothing";

  // Alt and the keypad's digits: the character comes with Alt's release.
  ConsoleKeyRecord altReleased = Key(0x12, u'č');
  // The release above gives nothing, but this one must give its character, so keyDown alone cannot
  // decide whether a record is dropped.
  altReleased.keyDown = false;
  EXPECT_EQ(KeyCodesOf(altReleased), Decoded("č"));

  ConsoleKeyRecord held = Key(ck::Left);
  held.repeatCount = 3;
  EXPECT_EQ(KeyCodesOf(held), Decoded("\x1B[D\x1B[D\x1B[D")) << "a held key repeats";

  // Outside the first plane there is no letter of the code page.
  EXPECT_EQ(KeyCodesOf(Key(0, u'\xD83D')), KeyCodes{});
  // 0xD83D and 0xDE00 are the two halves of U+1F600: 0x10000 + 0x3D * 0x400 + 0x200. Each is given
  // as a record of its own and must yield no codes.
  EXPECT_EQ(KeyCodesOf(Key(0, u'\xDE00')), KeyCodes{});
}

}  // namespace
}  // namespace sedma
