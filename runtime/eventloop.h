#pragma once
// A message pump over the platform's wait (runtime/readywait.h): posted work
// raises its wake, the timer and the alarms are the wait's timeout, and front
// ends add the handles they read (the terminal, the stop signals' wake).
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/duetimers.h"
#include "runtime/messagepump.h"
#include "runtime/readywait.h"
#include "runtime/waithandle.h"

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

  // Calls onReadable on the main thread whenever input has something to read
  // (a descriptor on POSIX, a handle that is set on Windows).
  void WatchInput(WaitHandle input, std::function<void()> onReadable);
  void UnwatchInput(WaitHandle input);
  // Runs the work posted so far and nothing else: no input is read and the
  // timer does not tick. For the blocking waits, which serve the engines'
  // notices but leave keys and ticks for the next message pass.
  void RunPosted();
  // Ready while work is posted and not yet run.
  WaitHandle PostedHandle() const { return wake_.Handle(); }
  // Waits at most this long in WaitForMessages, e.g. for a key decoder that
  // must decide whether a lone Esc was a key. Empty: no limit of its own.
  void SetWaitLimit(std::optional<std::chrono::milliseconds> limit) { waitLimit_ = limit; }

 private:
  using Clock = std::chrono::steady_clock;
  void Dispatch(int timeoutMs);
  void RunQueued();

  WakeSignal wake_;
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  struct Input {
    WaitHandle handle;
    std::function<void()> onReadable;
  };
  std::vector<Input> inputs_;
  DueTimers timers_;
  std::optional<std::chrono::milliseconds> waitLimit_;
};

}  // namespace sedma
