// The blocking waits: handed to the front end's waiter, or slept through in
// steps when there is none (the terminal program, the tools).
#include "runtime/blockingwait.h"

#include <algorithm>
#include <thread>

namespace sedma {
namespace {

BlockingWaiter* currentWaiter = nullptr;

bool KeyIn(const std::function<bool()>& keyIn) { return keyIn && keyIn(); }

void SleepUntil(WaitClock::time_point deadline, const std::function<bool()>& finished,
                WaitClock::time_point firstLook) {
  // With nothing to look at, one sleep to the deadline.
  if (!finished) firstLook = deadline;
  for (;;) {
    WaitClock::time_point now = WaitClock::now();
    if (now >= firstLook && finished && finished()) return;
    if (now >= deadline) return;
    std::this_thread::sleep_until(now < firstLook ? std::min(firstLook, deadline)
                                                  : std::min<WaitClock::time_point>(deadline, now + kBlockingWaitStep));
  }
}

}  // namespace

void BlockingWaiter::WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                  WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  if (KeyIn(keyIn)) return;
  WaitWithoutInput(deadline, finished, firstLook);
}

void SetBlockingWaiter(BlockingWaiter* waiter) { currentWaiter = waiter; }

BlockingWaiter* CurrentBlockingWaiter() { return currentWaiter; }

void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                      WaitClock::time_point firstLook) {
  if (currentWaiter != nullptr) {
    currentWaiter->WaitWithoutInput(deadline, finished, firstLook);
  } else {
    SleepUntil(deadline, finished, firstLook);
  }
}

void WaitWithoutInput(std::chrono::microseconds length) { WaitWithoutInput(WaitClock::now() + length); }

void WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                  WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  if (currentWaiter != nullptr) {
    currentWaiter->WaitUntilKey(deadline, finished, firstLook, keyIn);
  } else if (!KeyIn(keyIn)) {
    // Nothing brings a key into a sleep: a look before it is enough.
    SleepUntil(deadline, finished, firstLook);
  }
}

}  // namespace sedma
