#pragma once
// The message pump of script mode: no keyboard, sound card or voice is there
// to send anything, so a message pass makes no system call. What is posted
// (from any thread) runs at the next pass, and the timer and the alarms ring
// at the first pass after they are due, as on the other pumps.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/duetimers.h"
#include "runtime/messagepump.h"

namespace sedma {

class ScriptPump : public MessagePump {
 public:
  void ProcessMessages() override;
  // Sleeps until work is posted or the timer or an alarm is due.
  void WaitForMessages() override;
  void Post(std::function<void()> work) override;
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer() override;
  AlarmId SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) override;
  void CancelAlarm(AlarmId id) override;

 private:
  bool RunPosted();

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> work_;
  // Looked at without the lock: a pass with nothing posted takes no lock.
  std::atomic<bool> anyPosted_{false};
  DueTimers timers_;
};

}  // namespace sedma
