// The waits of a front end without a window, over the platform's one wait.
#include "device/stopwait.h"

#include <algorithm>
#include <vector>

#include "runtime/readywait.h"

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
  const WaitHandle keys = keyIn ? keys_ : kNoWaitHandle;
  for (;;) {
    stops_.ThrowIfStopped();
    if (keyIn && keyIn()) return;
    WaitClock::time_point now = WaitClock::now();
    if (now >= firstLook && finished && finished()) return;
    if (now >= deadline) return;
    WaitClock::time_point until = now < firstLook ? std::min(firstLook, deadline)
                                                  : std::min<WaitClock::time_point>(deadline, now + kBlockingWaitStep);
    // The stop's wake and the posted work are watched: keys wait for the next
    // message pass, and in the key poll's click end the wait unread.
    const std::vector<WaitHandle> watched = {stops_.WakeFd(), loop_ != nullptr ? loop_->PostedHandle() : kNoWaitHandle,
                                             keys};
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    const std::vector<bool> ready =
        WaitForReady(watched, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    if (ready[2]) return;
    if (ready[1]) loop_->RunPosted();
  }
}

}  // namespace sedma
