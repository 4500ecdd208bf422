// What the stop signals do alike on every platform: a stop that has come
// unwinds the run.
#include "device/stopsignals.h"

namespace sedma {

void StopSignals::ThrowIfStopped() const {
  if (int signalNumber = Received()) throw StoppedBySignal(signalNumber);
}

}  // namespace sedma
