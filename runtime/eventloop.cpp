// The message pump of the front ends without a window: posted work, the timer
// and the alarms, and the inputs they watch, over the platform's one wait.
#include "runtime/eventloop.h"

#include <algorithm>
#include <cstdint>

namespace sedma {

EventLoop::EventLoop() = default;

EventLoop::~EventLoop() = default;

void EventLoop::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
  }
  wake_.Raise();
}

void EventLoop::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  timers_.StartTimer(interval, std::move(tick));
}

void EventLoop::StopTimer() { timers_.StopTimer(); }

EventLoop::AlarmId EventLoop::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  return timers_.SetAlarm(delay, std::move(ring));
}

void EventLoop::CancelAlarm(AlarmId id) { timers_.CancelAlarm(id); }

void EventLoop::WatchInput(WaitHandle input, std::function<void()> onReadable) {
  inputs_.push_back({input, std::move(onReadable)});
}

void EventLoop::UnwatchInput(WaitHandle input) {
  std::erase_if(inputs_, [input](const Input& watched) { return watched.handle == input; });
}

void EventLoop::ProcessMessages() { Dispatch(0); }

void EventLoop::RunPosted() {
  wake_.Clear();
  RunQueued();
}

void EventLoop::RunQueued() {
  std::deque<std::function<void()>> work;
  {
    // Swapped out so that the items run without the lock: an item may Post again without deadlock,
    // and that new work waits for the next pass.
    std::lock_guard<std::mutex> lock(mutex_);
    work.swap(posted_);
  }
  for (auto& item : work) item();
}

void EventLoop::WaitForMessages() {
  int timeout = -1;
  auto limit = [&timeout](std::chrono::milliseconds ms) {
    int value = static_cast<int>(std::max<std::int64_t>(0, ms.count()));
    if (timeout < 0 || value < timeout) timeout = value;
  };
  if (const auto due = timers_.NextDue()) {
    // Round up: waking a millisecond early would only loop once more.
    limit(std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()));
  }
  if (waitLimit_) limit(*waitLimit_);
  Dispatch(timeout);
}

void EventLoop::Dispatch(int timeoutMs) {
  // A copy: posted work and callbacks may change the watched inputs.
  std::vector<Input> inputs = inputs_;
  std::vector<WaitHandle> handles;
  handles.push_back(wake_.Handle());
  for (const Input& input : inputs) handles.push_back(input.handle);
  const std::vector<bool> ready = WaitForReady(handles, timeoutMs);

  if (ready[0]) wake_.Clear();
  RunQueued();

  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (ready[i + 1]) inputs[i].onReadable();
  }

  timers_.RingDue();
}

}  // namespace sedma
