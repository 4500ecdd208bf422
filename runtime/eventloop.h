#pragma once
// A message pump over poll(2): posted work arrives through an eventfd, the
// timer and the alarms are poll's timeout, and front ends add the descriptors they read (the
// terminal, a signal pipe).
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/duetimers.h"
#include "runtime/messagepump.h"

namespace sedma {

class EventLoop : public MessagePump {
 public:
  EventLoop();
  ~EventLoop() override;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  void ProcessMessages() override;
  void WaitForMessages() override;
  void Post(std::function<void()> work) override;
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer() override;
  AlarmId SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) override;
  void CancelAlarm(AlarmId id) override;

  // Calls onReadable on the main thread whenever fd has something to read.
  void WatchInput(int fd, std::function<void()> onReadable);
  void UnwatchInput(int fd);
  // Runs the work posted so far and nothing else: no input is read and the
  // timer does not tick. For the blocking waits, which serve the engines'
  // notices but leave keys and ticks for the next message pass.
  void RunPosted();
  // Readable while work is posted and not yet run.
  int PostedFd() const { return wakeFd_; }
  // Waits at most this long in WaitForMessages, e.g. for a key decoder that
  // must decide whether a lone Esc was a key. Empty: no limit of its own.
  void SetWaitLimit(std::optional<std::chrono::milliseconds> limit) { waitLimit_ = limit; }

 private:
  using Clock = std::chrono::steady_clock;
  void Dispatch(int timeoutMs);
  void RunQueued();

  int wakeFd_ = -1;
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  struct Input {
    int fd;
    std::function<void()> onReadable;
  };
  std::vector<Input> inputs_;
  DueTimers timers_;
  std::optional<std::chrono::milliseconds> waitLimit_;
};

}  // namespace sedma
