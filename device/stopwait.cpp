#include "device/stopwait.h"

#include <poll.h>

#include <algorithm>

namespace sedma {

StopWaiter::StopWaiter(const StopSignals& stops, EventLoop* loop) : stops_(stops), loop_(loop) {}

void StopWaiter::WaitWithoutInput(WaitClock::time_point deadline, const std::function<bool()>& finished,
                                  WaitClock::time_point firstLook) {
  Wait(deadline, finished, firstLook, {});
}

void StopWaiter::WaitUntilKey(WaitClock::time_point deadline, const std::function<bool()>& finished,
                              WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  Wait(deadline, finished, firstLook, keyIn);
}

void StopWaiter::Wait(WaitClock::time_point deadline, const std::function<bool()>& finished,
                      WaitClock::time_point firstLook, const std::function<bool()>& keyIn) {
  // With nothing to look at, one wait to the deadline.
  if (!finished) firstLook = deadline;
  const int keyFd = keyIn ? keyFd_ : -1;
  for (;;) {
    stops_.ThrowIfStopped();
    if (keyIn && keyIn()) return;
    WaitClock::time_point now = WaitClock::now();
    if (now >= firstLook && finished && finished()) return;
    if (now >= deadline) return;
    WaitClock::time_point until = now < firstLook ? std::min(firstLook, deadline)
                                                  : std::min<WaitClock::time_point>(deadline, now + kBlockingWaitStep);
    // The stop pipe and the posted work are watched: keys wait for the next
    // message pass, and in the key poll's click end the wait unread.
    pollfd fds[3] = {
        {stops_.WakeFd(), POLLIN, 0}, {loop_ != nullptr ? loop_->PostedFd() : -1, POLLIN, 0}, {keyFd, POLLIN, 0}};
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    int ready = ::poll(fds, 3, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    if (ready > 0 && (fds[2].revents & (POLLIN | POLLHUP)) != 0) return;
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) loop_->RunPosted();
  }
}

}  // namespace sedma
