#pragma once
// The terminal face's keyboard: what the waits watch for keys, and what is
// waiting there now, read without waiting. A terminal or a pipe gives bytes for
// the key decoder (as on Linux); the Windows console gives key records, which
// are key codes at once.
#include <memory>
#include <string>

#include "console/keydecoder.h"
#include "runtime/waithandle.h"

namespace sedma {

class TerminalInput {
 public:
  // input: a descriptor on POSIX, a HANDLE on Windows (the console's input,
  // or a pipe or file).
  explicit TerminalInput(WaitHandle input);
  ~TerminalInput();
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // Ready while something is waiting, or once the input has ended.
  WaitHandle Watched() const;

  struct Waiting {
    std::string bytes;   // for the key decoder
    KeyCodes keys;       // keys that came as keys (the Windows console's)
    bool ended = false;  // nothing more will come
  };
  // All that is waiting now; a bound keeps a paste from holding up one poll
  // for ever.
  Waiting ReadWaiting();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The program's standard input, as TerminalInput and TerminalMode take it.
WaitHandle StandardInput();
// Whether the program's standard output is a terminal (a console on Windows).
bool StandardOutputIsTerminal();
// On Windows the C runtime's text mode would turn "\n" into "\r\n" and end a
// piped input at its first Ctrl+Z: the standard streams carry bytes as they
// are, as on POSIX (where this changes nothing).
void UseStandardStreamsAsBytes();

}  // namespace sedma
