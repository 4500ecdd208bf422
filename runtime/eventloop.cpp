#include "runtime/eventloop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace sedma {

EventLoop::EventLoop() {
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

EventLoop::~EventLoop() { ::close(wakeFd_); }

void EventLoop::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
  }
  std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

void EventLoop::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  timerInterval_ = interval;
  timerTick_ = std::move(tick);
  timerDue_ = Clock::now() + interval;
}

void EventLoop::StopTimer() {
  timerDue_.reset();
  timerTick_ = nullptr;
}

EventLoop::AlarmId EventLoop::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  alarms_.push_back({++lastAlarm_, Clock::now() + delay, std::move(ring)});
  return lastAlarm_;
}

void EventLoop::CancelAlarm(AlarmId id) {
  std::erase_if(alarms_, [id](const Alarm& alarm) { return alarm.id == id; });
}

void EventLoop::RingDueAlarms() {
  const auto now = Clock::now();
  std::vector<std::function<void()>> due;
  std::erase_if(alarms_, [&](Alarm& alarm) {
    if (alarm.due > now) return false;
    due.push_back(std::move(alarm.ring));
    return true;
  });
  // Taken out first: a ring may set or cancel alarms.
  for (auto& ring : due) ring();
}

void EventLoop::WatchInput(int fd, std::function<void()> onReadable) { inputs_.push_back({fd, std::move(onReadable)}); }

void EventLoop::UnwatchInput(int fd) {
  std::erase_if(inputs_, [fd](const Input& input) { return input.fd == fd; });
}

void EventLoop::ProcessMessages() { Dispatch(0); }

void EventLoop::RunPosted() {
  std::uint64_t count = 0;
  [[maybe_unused]] auto got = ::read(wakeFd_, &count, sizeof count);
  RunQueued();
}

void EventLoop::RunQueued() {
  std::deque<std::function<void()>> work;
  {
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
  if (timerDue_) {
    // Round up: waking a millisecond early would only loop once more.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*timerDue_ - Clock::now());
    limit(left);
  }
  for (const Alarm& alarm : alarms_) {
    limit(std::chrono::ceil<std::chrono::milliseconds>(alarm.due - Clock::now()));
  }
  if (waitLimit_) limit(*waitLimit_);
  Dispatch(timeout);
}

void EventLoop::Dispatch(int timeoutMs) {
  // A copy: posted work and callbacks may change the watched inputs.
  std::vector<Input> inputs = inputs_;
  std::vector<pollfd> fds;
  fds.push_back({wakeFd_, POLLIN, 0});
  for (const Input& input : inputs) fds.push_back({input.fd, POLLIN, 0});
  int ready = ::poll(fds.data(), fds.size(), timeoutMs);
  if (ready < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");

  if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] auto got = ::read(wakeFd_, &count, sizeof count);
  }
  RunQueued();

  if (ready > 0) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) inputs[i].onReadable();
    }
  }

  if (timerDue_ && Clock::now() >= *timerDue_) {
    timerDue_ = *timerDue_ + timerInterval_;
    auto tick = timerTick_;  // the tick may stop or restart the timer
    if (tick) tick();
  }
  RingDueAlarms();
}

}  // namespace sedma
