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
  timers_.StartTimer(interval, std::move(tick));
}

void EventLoop::StopTimer() { timers_.StopTimer(); }

EventLoop::AlarmId EventLoop::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  return timers_.SetAlarm(delay, std::move(ring));
}

void EventLoop::CancelAlarm(AlarmId id) { timers_.CancelAlarm(id); }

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

  timers_.RingDue();
}

}  // namespace sedma
