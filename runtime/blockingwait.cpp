// The blocking waits: handed to the front end's waiter, or slept through in
// short steps when there is none (the terminal program, the tools).
#include "runtime/blockingwait.h"

#include <algorithm>
#include <thread>

namespace sedma {
namespace {

BlockingWaiter* currentWaiter = nullptr;

void SleepUntil(WaitClock::time_point deadline, const std::function<bool()>& finished) {
  while (!(finished && finished())) {
    WaitClock::time_point now = WaitClock::now();
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::min<WaitClock::duration>(deadline - now, kBlockingWaitStep));
  }
}

}  // namespace

void SetBlockingWaiter(BlockingWaiter* waiter) { currentWaiter = waiter; }

BlockingWaiter* CurrentBlockingWaiter() { return currentWaiter; }

void WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished) {
  if (currentWaiter != nullptr) {
    currentWaiter->WaitWithoutInput(deadline, finished);
  } else {
    SleepUntil(deadline, finished);
  }
}

void WaitWithoutInput(std::chrono::microseconds length) { WaitWithoutInput(WaitClock::now() + length); }

}  // namespace sedma
