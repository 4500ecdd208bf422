#include "device/stopwait.h"

#include <poll.h>

#include <algorithm>

namespace sedma {

StopWaiter::StopWaiter(const StopSignals& stops) : stops_(stops), previous_(CurrentBlockingWaiter()) {
  SetBlockingWaiter(this);
}

StopWaiter::~StopWaiter() {
  if (CurrentBlockingWaiter() == this) SetBlockingWaiter(previous_);
}

void StopWaiter::WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                  WaitClock::time_point firstLook) {
  // With nothing to look at, one wait to the deadline.
  if (!finished) firstLook = deadline;
  for (;;) {
    stops_.ThrowIfStopped();
    WaitClock::time_point now = WaitClock::now();
    if (now >= firstLook && finished && finished()) return;
    if (now >= deadline) return;
    WaitClock::time_point until = now < firstLook ? std::min(firstLook, deadline)
                                                  : std::min<WaitClock::time_point>(deadline, now + kBlockingWaitStep);
    // Only the stop pipe is watched: keys wait for the next message pass.
    pollfd stop{stops_.WakeFd(), POLLIN, 0};
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    ::poll(&stop, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
  }
}

}  // namespace sedma
