// The blocking waits: handed to the waiter they are given (the front end's),
// or slept through in steps when there is none (the tools, the tests).
#include "runtime/blockingwait.h"

#include <algorithm>
#include <thread>

namespace sedma {
namespace {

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

void BlockingWaiter::WaitFor(std::chrono::microseconds length, const std::function<bool()>& keyIn) {
  if (keyIn) {
    WaitUntilKey(WaitClock::now() + length, {}, {}, keyIn);
  } else {
    WaitWithoutInput(WaitClock::now() + length, {}, {});
  }
}

void WaitWithoutInput(BlockingWaiter* waiter, WaitClock::time_point deadline, const std::function<bool()>& finished,
                      WaitClock::time_point firstLook) {
  if (waiter != nullptr) {
    waiter->WaitWithoutInput(deadline, finished, firstLook);
  } else {
    SleepUntil(deadline, finished, firstLook);
  }
}

void WaitWithoutInput(BlockingWaiter* waiter, std::chrono::microseconds length) {
  WaitWithoutInput(waiter, WaitClock::now() + length);
}

void WaitUntilKey(BlockingWaiter* waiter, WaitClock::time_point deadline, const std::function<bool()>& finished,
                  WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  if (waiter != nullptr) {
    waiter->WaitUntilKey(deadline, finished, firstLook, keyIn);
  } else if (!KeyIn(keyIn)) {
    // Nothing brings a key into a sleep: a look before it is enough.
    SleepUntil(deadline, finished, firstLook);
  }
}

void WaitFor(BlockingWaiter* waiter, std::chrono::microseconds length, const std::function<bool()>& keyIn) {
  if (waiter != nullptr) {
    waiter->WaitFor(length, keyIn);
  } else if (keyIn) {
    WaitUntilKey(nullptr, WaitClock::now() + length, {}, {}, keyIn);
  } else {
    WaitWithoutInput(nullptr, length);
  }
}

}  // namespace sedma
