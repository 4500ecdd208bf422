// The device codes that a key down puts into the key buffer, with the keys
// held meanwhile and the modifiers, in either keyboard mode; and Alt+F4.
#include <gtest/gtest.h>

#include <initializer_list>

#include "keyboardfixture.h"

namespace sedma::test {
namespace {

using Result = KeyboardInput::KeyDownResult;

// An arrow code is 0x80 plus a bit for each key: Up 1, Down 2, Left 4, Right 8, Shift 0x10, Space
// 0x20. So Right with Space and Shift gives 0x80 + 8 + 0x20 + 0x10 = 0xb8. Ctrl with Left or Right
// sets bit 1 beside the arrow's own, 0x85 or 0x89, and drops Space, Shift and the other held
// arrows. Each code replaces the "x" in the buffer. A bare modifier empties the buffer, while
// letters, Space and keys without a code leave it alone.
TEST(KeyCodes, KeyDownPutsTheDeviceCode) {
  constexpr ShiftState none{}, shift{true, false, false}, ctrl{false, false, true}, ctrlShift{true, false, true};
  const struct {
    std::initializer_list<int> held;
    int key;
    ShiftState state;
    std::string buffer;  // the buffer holds "x" before the key
  } cases[] = {
      {{}, vk::Up, none, "\x81"},
      {{}, vk::Down, none, "\x82"},
      {{}, vk::Left, none, "\x84"},
      {{}, vk::Right, none, "\x88"},
      {{vk::Right}, vk::Up, none, "\x89"},
      {{vk::Up}, vk::Down, none, "\x83"},
      {{vk::Up, vk::Down, vk::Left}, vk::Right, none, "\x8f"},
      {{}, vk::Up, shift, "\x91"},
      {{vk::Space}, vk::Left, none, "\xa4"},
      {{vk::Space}, vk::Right, shift, "\xb8"},
      {{vk::Space, vk::Up, vk::Down, vk::Left}, vk::Right, shift, "\xbf"},
      {{}, vk::Left, ctrl, "\x85"},
      {{vk::Space, vk::Up}, vk::Left, ctrlShift, "\x85"},
      {{}, vk::Right, ctrl, "\x89"},
      {{vk::Space, vk::Down}, vk::Right, ctrlShift, "\x89"},
      {{}, vk::Up, ctrl, "\x81"},
      {{}, vk::Backspace, none, "\x08"},
      {{}, vk::Backspace, shift, "\x19"},
      {{}, vk::F6, none, "\x08"},
      {{}, vk::F6, shift, "\x19"},
      {{}, vk::Enter, none, "\r"},
      {{}, vk::Enter, shift, "\r"},
      {{}, vk::F8, none, "\r"},
      {{}, vk::Escape, none, "\x1b"},
      {{}, vk::F7, none, "\x07"},
      {{}, vk::Shift, shift, ""},
      {{}, vk::Control, ctrl, ""},
      {{}, vk::Alt, ShiftState{false, true, false}, ""},
      {{vk::Up}, vk::Shift, shift, ""},
      {{}, 'A', none, "x"},
      {{}, vk::Space, none, "x"},
      {{}, vk::Tab, none, "x"},
      {{}, vk::F1, none, "x"},
      {{}, vk::F4, none, "x"},
      {{}, vk::F12, ctrl, "x"},
  };
  for (bool braille : {false, true}) {
    for (const auto& c : cases) {
      // A new fixture for each case, so that keys held in one case add no bits to the next.
      KeyboardFixture f(braille);
      f.keyBuffer = "x";
      for (int key : c.held) f.keys.Press(key);
      // The key goes into the held table before its handler runs, the same order as in the
      // fixture's Play.
      f.keys.Press(c.key);
      EXPECT_EQ(f.keys.FormKeyDown(c.key, c.state), Result::Handled);
      EXPECT_EQ(f.keyBuffer, c.buffer) << "key " << c.key << (braille ? " in braille mode" : "");
    }
  }
}

// Up is given to the handler without a Press before it, so only Down is in the held table. The
// handler must add the bit of the key it was called with: 0x80 + 2 + 1 = 0x83.
TEST(KeyCodes, AnArrowNotYetInTheHeldTableStillCounts) {
  KeyboardFixture f(false);
  f.keys.Press(vk::Down);
  f.keys.FormKeyDown(vk::Up, {});
  EXPECT_EQ(f.keyBuffer, "\x83");
}

// The caller learns of Alt+F4 from the result alone, since the buffer keeps its "x". Only in
// braille mode are the collected dots dropped, because that happens before the key is looked at.
TEST(KeyCodes, AltF4IsReportedAndTouchesNothing) {
  for (bool braille : {false, true}) {
    KeyboardFixture f(braille);
    f.keyBuffer = "x";
    f.keys.ChordDots = "1";
    f.keys.Press(vk::Alt);
    f.keys.Press(vk::F4);
    EXPECT_EQ(f.keys.FormKeyDown(vk::F4, ShiftState{false, true, false}), Result::AltF4);
    EXPECT_EQ(f.keyBuffer, "x");
    EXPECT_EQ(f.keys.ChordDots, braille ? "" : "1");  // the chord step comes first
  }
}

TEST(KeyCodes, EveryKeyDownEndsTheChordInBrailleModeOnly) {
  // The letters are made int because the braced list needs one element type, that of the key
  // constants. The list mixes keys that put a code, empty the buffer or do nothing, as the chord
  // must end whatever the key does.
  for (int key : {int{'F'}, int{'A'}, vk::Shift, vk::Up, vk::F1}) {
    KeyboardFixture braille(true), classic(false);
    braille.keys.ChordDots = classic.keys.ChordDots = "12";
    braille.keys.FormKeyDown(key, {});
    classic.keys.FormKeyDown(key, {});
    EXPECT_EQ(braille.keys.ChordDots, "") << key;
    EXPECT_EQ(classic.keys.ChordDots, "12") << key;
  }
}

TEST(HeldKeys, PressAndReleaseOfEachKey) {
  KeyboardFixture f(true);
  f.keys.Press('F');
  f.keys.Press(vk::Space);
  f.keys.Release('F');
  EXPECT_FALSE(f.keys.Held('F'));
  EXPECT_TRUE(f.keys.Held(vk::Space));
  // Both edges are tried: -1 lies just below the first code and 256 just above the last, 255.
  f.keys.Press(-1);  // codes outside the table are never held
  f.keys.Press(256);
  EXPECT_FALSE(f.keys.Held(-1));
  EXPECT_FALSE(f.keys.Held(256));
}

}  // namespace
}  // namespace sedma::test
