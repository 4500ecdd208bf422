/*
 * A thread waits out the delay, then posts ring, unless destruction wakes it first.
 */
#include "speech/answeralarm.h"

namespace sedma {

AnswerAlarm::AnswerAlarm(MessagePump& pump, std::chrono::milliseconds delay, std::function<void()> ring) {
  thread_ = std::thread([this, &pump, delay, ring = std::move(ring)] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cancel_.wait_for(lock, delay, [this] { return cancelled_; })) pump.Post(ring);
  });
}

AnswerAlarm::~AnswerAlarm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that the wake-up cannot slip past the waiter.
    cancelled_ = true;
  }
  cancel_.notify_one();
  thread_.join();
}

}  // namespace sedma
