#include "device/stopwait.h"

#include <poll.h>

#include <algorithm>

namespace sedma {

StopWaiter::StopWaiter(const StopSignals& stops, EventLoop* loop)
    : stops_(stops), loop_(loop), previous_(CurrentBlockingWaiter()) {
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
    // The stop pipe and the posted work are watched: keys wait for the next
    // message pass.
    pollfd fds[2] = {{stops_.WakeFd(), POLLIN, 0}, {loop_ != nullptr ? loop_->PostedFd() : -1, POLLIN, 0}};
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    int ready = ::poll(fds, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) loop_->RunPosted();
  }
}

}  // namespace sedma
