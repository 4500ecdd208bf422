#include "console/keydecoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "runtime/cp1250.h"
#include "runtime/devicekeys.h"

namespace sedma {
namespace {

// The byte that opens a terminal's sequences, and is also the Esc key alone.
constexpr unsigned char kEsc = 27;
// Ctrl+R as a terminal sends it (DC2).
constexpr unsigned char kCtrlR = 0x12;
// A parameter string longer than this is no key of any terminal.
constexpr std::size_t kLongestSequence = 32;

// What the bytes at the front of the input make.
struct Step {
  // kTooLong: the bytes are swallowed and the sequence goes on past them.
  enum Kind { kKey, kSwallowed, kNeedMore, kTooLong } kind;
  std::size_t length = 0;
  int code = 0;
};

Step Key(std::size_t length, int code) { return {Step::kKey, length, code}; }
Step Swallowed(std::size_t length) { return {Step::kSwallowed, length, 0}; }
Step NeedMore() { return {Step::kNeedMore, 0, 0}; }
Step KeyOrSwallowed(std::size_t length, std::optional<int> code) {
  return code ? Key(length, *code) : Swallowed(length);
}

// xterm's modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

Modifiers DecodeModifiers(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 4) != 0};
}

// A terminal sends one arrow at a time, so no code here holds two arrows or
// Space; Ctrl+Left and Ctrl+Right are codes of their own.
std::optional<unsigned char> ArrowCode(char final, Modifiers modifiers) {
  int arrow = 0;
  switch (final) {
    case 'A': arrow = devkey::UpBit; break;
    case 'B': arrow = devkey::DownBit; break;
    case 'D': arrow = devkey::LeftBit; break;
    case 'C': arrow = devkey::RightBit; break;
    default: return std::nullopt;
  }
  if (modifiers.ctrl && arrow == devkey::LeftBit) return devkey::CtrlLeft;
  if (modifiers.ctrl && arrow == devkey::RightBit) return devkey::CtrlRight;
  return devkey::Arrows(arrow | (modifiers.shift ? devkey::ShiftBit : 0));
}

// Larger than any parameter of a key: longer numbers stop here, so that their
// digits cannot overflow into one that is.
constexpr int kParameterCeiling = 100000;

// The numbers of a parameter string "1;2"; empty numbers are 0 (the default).
// Nothing when it holds anything but digits and semicolons (private modes).
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), kParameterCeiling);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// Page Up (5) and Page Down (6) with Ctrl: the history's keys. xterm and tmux
// send "ESC [ 5 ; 5 ~", rxvt "ESC [ 5 ^"; without Ctrl they are no key.
std::optional<int> PageKey(int number, bool ctrl) {
  if (!ctrl) return std::nullopt;
  return number == 5 ? kHistoryBackKey : kHistoryForwardKey;
}

// "ESC [ params final".
std::optional<int> CsiKey(std::string_view parameterText, char final) {
  auto parameters = Parameters(parameterText);
  if (!parameters) return std::nullopt;
  int modifier = parameters->size() > 1 ? (*parameters)[1] : 1;
  const int number = (*parameters)[0];
  if (final == '^' && parameters->size() == 1 && (number == 5 || number == 6)) return PageKey(number, true);
  if (final != '~') return ArrowCode(final, DecodeModifiers(modifier));
  if (number == 5 || number == 6) return PageKey(number, DecodeModifiers(modifier).ctrl);
  switch (number) {
    case 17: return DecodeModifiers(modifier).shift ? devkey::ShiftBackspace : devkey::Backspace;  // F6
    case 18: return devkey::F7;
    case 19: return devkey::Enter;           // F8
    case 32: return devkey::ShiftBackspace;  // the Linux console's Shift+F6, sent as F18
    default: return std::nullopt;
  }
}

// "ESC O final", in older xterms "ESC O modifier final".
std::optional<int> Ss3Key(std::string_view parameterText, char final) {
  auto parameters = Parameters(parameterText);
  if (!parameters) return std::nullopt;
  if (final == 'M') return devkey::Enter;  // Enter of the keypad in application mode
  return ArrowCode(final, DecodeModifiers(parameters->back()));
}

// "ESC [" or "ESC O" followed by parameter bytes and one final byte.
Step ParseSequence(std::string_view bytes, bool csi) {
  std::size_t end = 2;
  if (csi && bytes.size() > 2 && bytes[2] == '[') {
    // The Linux console's F1..F5: "ESC [ [ A".."ESC [ [ E".
    return bytes.size() > 3 ? Swallowed(4) : NeedMore();
  }
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) {
    if (++end > kLongestSequence) return {Step::kTooLong, end, 0};
  }
  if (end == bytes.size()) return NeedMore();
  char final = bytes[end];
  // A byte that cannot end a sequence breaks it off; it is read afresh.
  if (final < 0x40 || final > 0x7E) return Swallowed(end);
  std::string_view parameters = bytes.substr(2, end - 2);
  return KeyOrSwallowed(end + 1, csi ? CsiKey(parameters, final) : Ss3Key(parameters, final));
}

Step ParseCharacter(std::string_view bytes);

Step ParseEscape(std::string_view bytes) {
  if (bytes.size() < 2) return NeedMore();
  if (bytes[1] == '[') return ParseSequence(bytes, true);
  if (bytes[1] == 'O') return ParseSequence(bytes, false);
  // Esc pressed twice: the first is a key of its own.
  if (static_cast<unsigned char>(bytes[1]) == kEsc) return Key(1, devkey::Esc);
  // Alt with a key: the device has no such key.
  Step chord = ParseCharacter(bytes.substr(1));
  if (chord.kind == Step::kNeedMore) return chord;
  return Swallowed(1 + chord.length);
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Step ParseUtf8(std::string_view bytes) {
  std::size_t length = Utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return Swallowed(1);
  for (std::size_t i = 1; i < length && i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return Swallowed(i);
  }
  if (bytes.size() < length) return NeedMore();
  char32_t codePoint = 0;
  if (DecodeUtf8(bytes.substr(0, length), codePoint) != length) return Swallowed(length);
  return KeyOrSwallowed(length, CodePointToCp1250(codePoint));
}

Step ParseCharacter(std::string_view bytes) {
  auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == kEsc) return ParseEscape(bytes);
  if (byte == '\r' || byte == '\n') return Key(1, devkey::Enter);
  if (byte == 127 || byte == 8) return Key(1, devkey::Backspace);
  if (byte == kCtrlR) return Key(1, kRepeatLastKey);
  if (byte < 0x80) return Key(1, byte);
  return ParseUtf8(bytes);
}

}  // namespace

bool ComesWithCtrl(int code) { return code == devkey::CtrlLeft || code == devkey::CtrlRight; }

bool IsDeviceKey(int code) { return code >= 0 && code <= 255; }

void KeyDecoder::Decode(KeyCodes& keys) {
  std::size_t used = 0;
  while (used < held_.size()) {
    if (skippingSequence_) {
      auto byte = static_cast<unsigned char>(held_[used]);
      if (byte >= 0x20 && byte <= 0x3F) {
        ++used;
        continue;
      }
      skippingSequence_ = false;
      if (byte >= 0x40 && byte <= 0x7E) ++used;  // its final byte
      continue;
    }
    Step step = ParseCharacter(std::string_view(held_).substr(used));
    if (step.kind == Step::kNeedMore) break;
    if (step.kind == Step::kKey) keys.push_back(step.code);
    if (step.kind == Step::kTooLong) skippingSequence_ = true;
    used += step.length;
  }
  held_.erase(0, used);
}

KeyCodes KeyDecoder::Feed(std::string_view bytes, KeyClock::time_point now) {
  KeyCodes keys;
  std::size_t heldBefore = held_.size();
  held_.append(bytes);
  Decode(keys);
  // Bytes held from before wait on from when they came; newly held ones from now.
  if (heldBefore == 0 || held_.size() <= bytes.size()) heldSince_ = now;
  return keys;
}

KeyCodes KeyDecoder::Tick(KeyClock::time_point now) {
  if (!Holding() || now - heldSince_ < kEscapeWait) return {};
  return Finish();
}

KeyCodes KeyDecoder::Finish() {
  KeyCodes keys;
  if (held_.size() == 1 && static_cast<unsigned char>(held_[0]) == kEsc) keys.push_back(devkey::Esc);
  held_.clear();
  skippingSequence_ = false;
  return keys;
}

}  // namespace sedma
