#pragma once
// The blocking waits of a front end without a window (clicks, the beep, the
// pause before a punctuation mark): they handle no input and hold the timer's
// tick back, but serve the work posted to the loop (the engines' notices), as
// the window's waits do, and end at once at a stop signal, which unwinds the run.
#include "device/stopsignals.h"
#include "runtime/blockingwait.h"
#include "runtime/eventloop.h"

namespace sedma {

class StopWaiter : public BlockingWaiter {
 public:
  // Serves the waits of the session it is given to (DeviceSession::SetWaiter);
  // without a loop the waits only sleep.
  explicit StopWaiter(const StopSignals& stops, EventLoop* loop = nullptr);
  StopWaiter(const StopWaiter&) = delete;
  StopWaiter& operator=(const StopWaiter&) = delete;

  // Throws StoppedBySignal when a stop signal has come or comes meanwhile.
  void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                        WaitClock::time_point firstLook) override;
  // The key poll's click: ends too once keyIn() holds or the keyboard's input
  // (WatchKeys) has bytes waiting, which stay there for the poll to read.
  void WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                    WaitClock::time_point firstLook, const std::function<bool()>& keyIn) override;
  // The keyboard's input, watched by the key poll's click; kNoWaitHandle for
  // none (an input that has ended, which would always be ready).
  void WatchKeys(WaitHandle keys) { keys_ = keys; }

 private:
  const StopSignals& stops_;
  void Wait(WaitClock::time_point deadline, const std::function<bool()>& finished, WaitClock::time_point firstLook,
            const std::function<bool()>& keyIn);

  EventLoop* loop_;
  WaitHandle keys_ = kNoWaitHandle;
};

}  // namespace sedma
