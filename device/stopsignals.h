#pragma once
// The stop signals (Ctrl+C, SIGTERM, SIGHUP, and for the terminal SIGPIPE; on
// Windows Ctrl+C, Ctrl+Break, the console closing, log-off and shutdown) end a
// run, but not where they arrive: the handler only wakes the front end, which
// watches the wake (the window through Qt, the terminal in its waits), so that
// ram.dat is written on the way out.
#include <stdexcept>
#include <vector>

#include "runtime/waithandle.h"

namespace sedma {

// The stops by what they mean; their numbers are the platform's signals
// (Windows takes the same numbers for its console's events), and a front end
// stopped by one ends with 128 + its number.
extern const int kStopInterrupt;   // Ctrl+C (on Windows Ctrl+Break too)
extern const int kStopTerminate;   // asked to end (SIGTERM; Windows: log-off, shutdown)
extern const int kStopHangUp;      // the terminal went away (SIGHUP; Windows: the console closed)
extern const int kStopBrokenPipe;  // the output was closed (SIGPIPE; Windows has none)

// SIGPIPE too: a closed output (sedma-console | head) must not end the game
// before ram.dat is written. The window writes to no pipe and leaves it alone.
extern const std::vector<int> kTerminalStopSignals;
extern const std::vector<int> kWindowStopSignals;

class StopSignals {
 public:
  // Installs the handlers; one instance at a time.
  explicit StopSignals(const std::vector<int>& stopAt = kTerminalStopSignals);
  // Puts back the handlers that were there before. On Windows a console that
  // is closing (or a session logging off) waits for this: the program has
  // written ram.dat by then.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Becomes ready at the first signal and stays so: the read end of a pipe on
  // POSIX, an event that is set on Windows.
  WaitHandle WakeFd() const;
  // The first signal that came, 0 while none has.
  int Received() const;
  // Throws StoppedBySignal once a signal has come.
  void ThrowIfStopped() const;

 private:
  std::vector<int> signals_;
};

// Thrown by the waits once a stop signal has come.
class StoppedBySignal : public std::runtime_error {
 public:
  explicit StoppedBySignal(int signalNumber) : std::runtime_error("stopped by a signal"), signalNumber(signalNumber) {}
  int signalNumber;
};

}  // namespace sedma
