#pragma once
// The blocking waits of a front end without a window (clicks, the beep, the
// pause before a punctuation mark): they sleep as the device's waits do, handle
// no input, but end at once at a stop signal, which then unwinds the run.
#include "device/stopsignals.h"
#include "runtime/blockingwait.h"

namespace sedma {

class StopWaiter : public BlockingWaiter {
 public:
  // Serves the process's blocking waits while it lives.
  explicit StopWaiter(const StopSignals& stops);
  ~StopWaiter() override;
  StopWaiter(const StopWaiter&) = delete;
  StopWaiter& operator=(const StopWaiter&) = delete;

  // Throws StoppedBySignal when a stop signal has come or comes meanwhile.
  void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                        WaitClock::time_point firstLook) override;

 private:
  const StopSignals& stops_;
  BlockingWaiter* previous_;
};

}  // namespace sedma
