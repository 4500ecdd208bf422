// The console's key records turned into the codes a terminal's bytes decode to.
#include "console/consolekeys.h"

#include <algorithm>
#include <optional>

#include "runtime/cp1250.h"
#include "runtime/devicekeys.h"

namespace sedma {
namespace {

constexpr char16_t kCtrlR = 0x12;

std::optional<int> ArrowCode(std::uint16_t virtualKey, bool shift, bool ctrl) {
  int arrow = 0;
  switch (virtualKey) {
    case consolekey::Up: arrow = devkey::UpBit; break;
    case consolekey::Down: arrow = devkey::DownBit; break;
    case consolekey::Left: arrow = devkey::LeftBit; break;
    case consolekey::Right: arrow = devkey::RightBit; break;
    default: return std::nullopt;
  }
  // As a terminal sends them: Ctrl only with Left and Right, and over Shift.
  if (ctrl && arrow == devkey::LeftBit) return devkey::CtrlLeft;
  if (ctrl && arrow == devkey::RightBit) return devkey::CtrlRight;
  return devkey::Arrows(arrow | (shift ? devkey::ShiftBit : 0));
}

// The keys that type nothing: arrows, F6 to F8, Ctrl+Page Up/Down.
std::optional<int> VirtualKeyCode(std::uint16_t virtualKey, bool shift, bool ctrl) {
  if (auto arrow = ArrowCode(virtualKey, shift, ctrl)) return arrow;
  switch (virtualKey) {
    case consolekey::F6: return shift ? devkey::ShiftBackspace : devkey::Backspace;
    case consolekey::F7: return devkey::F7;
    case consolekey::F8: return devkey::Enter;
    case consolekey::PageUp: return ctrl ? std::optional<int>(kHistoryBackKey) : std::nullopt;
    case consolekey::PageDown: return ctrl ? std::optional<int>(kHistoryForwardKey) : std::nullopt;
    default: return std::nullopt;
  }
}

// A typed character as the decoder takes the same from a terminal.
std::optional<int> CharacterCode(char16_t character) {
  if (character == '\r' || character == '\n') return devkey::Enter;
  if (character == 127 || character == 8) return devkey::Backspace;
  if (character == kCtrlR) return kRepeatLastKey;
  if (character < 0x80) return static_cast<int>(character);
  // Half of a pair: no letter of the code page is outside the first plane.
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  if (auto byte = CodePointToCp1250(character)) return static_cast<int>(*byte);
  return std::nullopt;
}

// What the key types. Wine's console on a terminal gives Esc no character.
char16_t TypedCharacter(const ConsoleKeyRecord& record) {
  if (record.character != 0) return record.character;
  switch (record.virtualKey) {
    case consolekey::Escape: return 0x1B;
    case consolekey::Return: return '\r';
    case consolekey::Back: return '\b';
    default: return 0;
  }
}

}  // namespace

KeyCodes KeyCodesOf(const ConsoleKeyRecord& record) {
  const bool shift = (record.controlKeys & consolekey::Shift) != 0;
  const bool ctrl = (record.controlKeys & (consolekey::LeftCtrl | consolekey::RightCtrl)) != 0;
  const bool alt = (record.controlKeys & (consolekey::LeftAlt | consolekey::RightAlt)) != 0;
  std::optional<int> code;
  if (!record.keyDown) {
    // Alt held while digits are typed on the keypad: the character comes with
    // Alt's release.
    if (record.virtualKey == consolekey::Alt && record.character != 0) code = CharacterCode(record.character);
  } else if (auto key = VirtualKeyCode(record.virtualKey, shift, ctrl)) {
    code = key;
  } else if (const char16_t typed = TypedCharacter(record); typed != 0 && !(alt && !ctrl)) {
    // Alt with a key is no key of the device; Ctrl with Alt is AltGr, which
    // types the letters of many layouts.
    code = CharacterCode(typed);
  }
  if (!code) return {};
  return KeyCodes(record.keyDown ? std::max<std::uint16_t>(record.repeatCount, 1) : 1, *code);
}

}  // namespace sedma
