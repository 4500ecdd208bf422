#pragma once
// Turns the bytes a terminal sends for key presses into the device's key codes:
// typed characters as their CP1250 byte, and the escape sequences of xterm, the
// Linux console and tmux for arrows and function keys as the codes that the
// device gives those keys. Knows nothing of file descriptors or clocks of its
// own, so that it can be fed byte strings in any split.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace sedma {

using KeyClock = std::chrono::steady_clock;
// A device key code (0-255), or one of the terminal's own keys below.
using KeyCodes = std::vector<int>;

// The keys of the history of what was said, which never reach the device:
// Ctrl+R (the last text again), Ctrl+Page Up and Ctrl+Page Down (the text
// before and after).
constexpr int kRepeatLastKey = 256;
constexpr int kHistoryBackKey = 257;
constexpr int kHistoryForwardKey = 258;
bool IsDeviceKey(int code);

// How long a lone Esc waits for the rest of a sequence before it counts as the
// Esc key. Terminals send a sequence in one write, so its bytes arrive together.
constexpr std::chrono::milliseconds kEscapeWait{50};

// Whether a code comes only from a key pressed with Ctrl (Ctrl+Left,
// Ctrl+Right): the one sign of Ctrl that a terminal sends, which silences the
// running program as Ctrl does in the window.
bool ComesWithCtrl(int code);

class KeyDecoder {
 public:
  // Decodes the bytes that arrived at the given time, after any held back from
  // before; returns the codes of the keys they complete. The start of a sequence
  // or of a UTF-8 character is held back until its rest comes.
  KeyCodes Feed(std::string_view bytes, KeyClock::time_point now);

  // Called when no bytes came: once the held bytes have waited kEscapeWait, a
  // lone Esc becomes the Esc key and an unfinished sequence is dropped.
  KeyCodes Tick(KeyClock::time_point now);

  // No more bytes will ever come (the input has ended): settles the held bytes
  // at once, as Tick does when their wait is over.
  KeyCodes Finish();

  bool Holding() const { return !held_.empty(); }

 private:
  // Decodes held_ from its start as far as complete keys go.
  void Decode(KeyCodes& keys);

  std::string held_;
  // Inside a sequence too long to hold: its bytes are dropped up to its end.
  bool skippingSequence_ = false;
  KeyClock::time_point heldSince_{};
};

}  // namespace sedma
