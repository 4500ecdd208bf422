#pragma once
// Ctrl+C, SIGTERM, SIGHUP and SIGPIPE stop a run, but not at the point where they
// arrive: the handler only writes to a pipe, every wait of the terminal host
// watches that pipe, and the run unwinds from there so that ram.dat is saved and
// the terminal restored on the way out.
#include <stdexcept>

namespace sedma {

class StopSignals {
 public:
  // Installs the handlers; one instance at a time.
  StopSignals();
  // Puts back the handlers that were there before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Becomes readable at the first signal and stays so.
  int WakeFd() const;
  // The first signal that came, 0 while none has.
  int Received() const;
};

// Thrown by the host's waits once a stop signal has come.
class StoppedBySignal : public std::runtime_error {
 public:
  explicit StoppedBySignal(int signalNumber)
      : std::runtime_error("stopped by a signal"), signalNumber(signalNumber) {}
  int signalNumber;
};

}  // namespace sedma
