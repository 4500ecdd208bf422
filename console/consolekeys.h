#pragma once
// The Windows console's key records as the device's key codes: the same codes
// that the key decoder gives for what a Linux terminal sends for the same keys
// (arrows with Shift or Ctrl, F6 to F8, Ctrl+Page Up/Down, Ctrl+R, Enter, Esc,
// letters, Czech letters as their CP1250 byte). Held apart from the console's
// types, so that it is checked against the decoder on every platform.
#include <cstdint>

#include "console/keydecoder.h"

namespace sedma {

// A key event as the console gives it (KEY_EVENT_RECORD's fields).
struct ConsoleKeyRecord {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;  // UTF-16, 0 for a key that types nothing
  std::uint32_t controlKeys = 0;
};

// The bits of controlKeys, as the console sets them.
namespace consolekey {
constexpr std::uint32_t RightAlt = 0x0001;
constexpr std::uint32_t LeftAlt = 0x0002;
constexpr std::uint32_t RightCtrl = 0x0004;
constexpr std::uint32_t LeftCtrl = 0x0008;
constexpr std::uint32_t Shift = 0x0010;

// The virtual keys that type nothing but are keys of the device, and those
// whose character a console may leave out.
constexpr std::uint16_t Back = 0x08;
constexpr std::uint16_t Return = 0x0D;
constexpr std::uint16_t Escape = 0x1B;
constexpr std::uint16_t PageUp = 0x21;
constexpr std::uint16_t PageDown = 0x22;
constexpr std::uint16_t Left = 0x25;
constexpr std::uint16_t Up = 0x26;
constexpr std::uint16_t Right = 0x27;
constexpr std::uint16_t Down = 0x28;
constexpr std::uint16_t Alt = 0x12;
constexpr std::uint16_t F6 = 0x75;
constexpr std::uint16_t F7 = 0x76;
constexpr std::uint16_t F8 = 0x77;
}  // namespace consolekey

// The codes of one record: none for a release (but the character that Alt's
// release types after Alt and the keypad's digits), one per repeat otherwise.
KeyCodes KeyCodesOf(const ConsoleKeyRecord& record);

}  // namespace sedma
