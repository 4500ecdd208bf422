#pragma once
// The main window's key handlers without the window: the held-key table that
// stands in for GetKeyState, braille chords and their decoding, and the device
// key codes that keys which type no character put into the key buffer; and the
// one slot that keys typed on a terminal or in a script fill. Nothing else
// writes the key buffer but the runtime's own key poll.
// Stopping the voice and a tone is the device session's part of a key down
// (device/sessionkeys.cpp).
#include <bitset>
#include <string>

#include "keyboard/brailletable.h"

namespace sedma {

struct ShiftState {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

class KeyboardInput {
 public:
  // keyBuffer is the runtime's KeyBuffer; both must outlive this object.
  KeyboardInput(std::string& keyBuffer, const BrailleTables& tables) : keyBuffer_(keyBuffer), tables_(tables) {}

  bool BrailleKeys = false;
  std::string ChordDots;
  std::string CurrentPrefix;
  std::string KeyText;

  // The held-key table: every press and release of a virtual key (auto-repeat
  // releases are not releases). The window records a press before it calls
  // FormKeyDown and FormKeyPress, which read the table.
  void Press(int virtualKey);
  void Release(int virtualKey);
  bool Held(int virtualKey) const;

  enum class KeyDownResult { Handled, AltF4 };
  // FormKeyDown without stopping speech and tones: the chord step, then the
  // key code table and Ctrl+arrows. Alt+F4 is reported, not acted on.
  KeyDownResult FormKeyDown(int virtualKey, ShiftState shift);
  // FormKeyPress: c is the typed character in CP1250.
  void FormKeyPress(char c);
  // FormKeyUp: a release delivers KeyText to the key buffer. A release with
  // no text of its own leaves the buffer as it is: a key's code or text stays
  // until the program takes it or another key replaces it.
  void FormKeyUp(int virtualKey, ShiftState shift);
  std::string DecodeChord(const std::string& dots);
  // A key typed where there is no key down and up to read (a terminal, a
  // script): its device code waits in the one slot of the key buffer, and a
  // key typed before the program took the previous one replaces it.
  void KeyTyped(unsigned char code);

 private:
  // Puts a key down's code into the key buffer.
  void SetFromKeyDown(std::string code);
  std::string ArrowCode(int virtualKey, ShiftState shift) const;

  std::string& keyBuffer_;
  const BrailleTables& tables_;
  std::bitset<256> held_;
};

}  // namespace sedma
