#pragma once
// The stop signals (Ctrl+C, SIGTERM, SIGHUP, and for the terminal SIGPIPE) end
// a run, but not where they arrive: the handler only writes to a pipe, and the
// front end watches its read end (the window through Qt, the terminal in its
// waits), so that ram.dat is written on the way out.
#include <csignal>
#include <stdexcept>
#include <vector>

namespace sedma {

// SIGPIPE too: a closed output (sedma-console | head) must not end the game
// before ram.dat is written. The window writes to no pipe and leaves it alone.
inline const std::vector<int> kTerminalStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
inline const std::vector<int> kWindowStopSignals = {SIGTERM, SIGHUP, SIGINT};

class StopSignals {
 public:
  // Installs the handlers; one instance at a time.
  explicit StopSignals(const std::vector<int>& stopAt = kTerminalStopSignals);
  // Puts back the handlers that were there before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Becomes readable at the first signal and stays so.
  int WakeFd() const;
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
