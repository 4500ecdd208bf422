// The key handlers' logic: the held-key table, braille chords and the device
// codes of keys that type no character. The window feeds it key events, its key
// downs through the device session, which does the rest (stopping the voice and
// a tone).
#include "keyboard/keyboardinput.h"

#include <utility>

#include "keyboard/keycodes.h"
#include "runtime/devicekeys.h"

namespace sedma {
namespace {

bool InTable(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }

std::string CodeText(devkey::Code code) { return std::string(1, static_cast<char>(code)); }

}  // namespace

void KeyboardInput::Press(int virtualKey) {
  if (InTable(virtualKey)) held_.set(static_cast<std::size_t>(virtualKey));
}

void KeyboardInput::Release(int virtualKey) {
  if (InTable(virtualKey)) held_.reset(static_cast<std::size_t>(virtualKey));
}

bool KeyboardInput::Held(int virtualKey) const {
  return InTable(virtualKey) && held_.test(static_cast<std::size_t>(virtualKey));
}

void KeyboardInput::SetFromKeyDown(std::string code) { keyBuffer_ = std::move(code); }

// Arrows held together make one code, so the key being pressed counts as held
// even before the table has seen it.
std::string KeyboardInput::ArrowCode(int virtualKey, ShiftState shift) const {
  auto down = [&](int key) { return key == virtualKey || Held(key); };
  int bits = 0;
  if (down(vk::Up)) bits |= devkey::UpBit;
  if (down(vk::Down)) bits |= devkey::DownBit;
  if (down(vk::Left)) bits |= devkey::LeftBit;
  if (down(vk::Right)) bits |= devkey::RightBit;
  if (shift.shift) bits |= devkey::ShiftBit;
  if (Held(vk::Space)) bits |= devkey::SpaceBit;
  return CodeText(devkey::Arrows(bits));
}

KeyboardInput::KeyDownResult KeyboardInput::FormKeyDown(int virtualKey, ShiftState shift) {
  if (BrailleKeys) ChordDots.clear();
  switch (virtualKey) {
    case vk::Backspace:
    case vk::F6: SetFromKeyDown(CodeText(shift.shift ? devkey::ShiftBackspace : devkey::Backspace)); break;
    case vk::Enter:
    case vk::F8: SetFromKeyDown(CodeText(devkey::Enter)); break;
    case vk::Shift:
    case vk::Control:
    case vk::Alt: SetFromKeyDown(""); break;
    case vk::Escape: SetFromKeyDown(CodeText(devkey::Esc)); break;
    case vk::F7: SetFromKeyDown(CodeText(devkey::F7)); break;
    case vk::Left:
    case vk::Up:
    case vk::Right:
    case vk::Down: SetFromKeyDown(ArrowCode(virtualKey, shift)); break;
    case vk::F4:
      if (shift.alt) return KeyDownResult::AltF4;
      break;
    default: break;
  }
  if (shift.ctrl && virtualKey == vk::Left) SetFromKeyDown(CodeText(devkey::CtrlLeft));
  if (shift.ctrl && virtualKey == vk::Right) SetFromKeyDown(CodeText(devkey::CtrlRight));
  return KeyDownResult::Handled;
}

void KeyboardInput::FormKeyPress(char c) {
  KeyText = std::string(1, c);
  if (!BrailleKeys) return;
  ChordDots.clear();
  for (int dot = 0; dot < 6; ++dot) {
    if (Held(vk::DotKeys[dot])) ChordDots += static_cast<char>('1' + dot);
  }
  if (!ChordDots.empty()) return;
  // assign(1, ' ') rather than = " ": GCC 12 at -O3 reads the inlined copy of
  // a one-character literal as an overlapping memcpy (a false -Wrestrict).
  if (Held(vk::Space)) ChordDots.assign(1, ' ');
  CurrentPrefix.clear();
}

void KeyboardInput::FormKeyUp(int virtualKey, ShiftState /*shift*/) {
  if (BrailleKeys) {
    KeyText = DecodeChord(ChordDots);
    ChordDots.clear();
  }
  // Keys below Space (Enter, Backspace, Escape, the modifiers) leave the buffer
  // to their key down's code. No release empties it: a code or a text stays
  // until the program takes it or another key replaces it, so a tap shorter
  // than one key poll, or a chord whose keys come up together, is not lost.
  if (virtualKey >= vk::Space && !KeyText.empty()) keyBuffer_ = KeyText;
  KeyText.clear();
}

void KeyboardInput::KeyTyped(unsigned char code) { keyBuffer_ = std::string(1, static_cast<char>(code)); }

std::string KeyboardInput::DecodeChord(const std::string& dots) {
  if (dots == " ") {
    CurrentPrefix.clear();
    return " ";
  }
  for (int i = 0; i < tables_.PrefixCount; ++i) {
    const brlpreftype& prefix = tables_.PrefixTable[static_cast<std::size_t>(i)];
    if (prefix.dots == dots) {
      CurrentPrefix = prefix.name;
      return "";
    }
  }
  for (int i = 0; i < tables_.BrailleCount; ++i) {
    const brlchartype& entry = tables_.BrailleTable[static_cast<std::size_t>(i)];
    if (entry.dots == dots && entry.prefix == CurrentPrefix) {
      if (CurrentPrefix == "#cap") CurrentPrefix.clear();
      return entry.text;
    }
  }
  return "";
}

}  // namespace sedma
