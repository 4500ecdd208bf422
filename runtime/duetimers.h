#pragma once
// The timer and the alarms of a message pump that keeps its own time: when the
// next is due, and ringing those that are due, on the pump's thread. The
// terminal's event loop and script mode's pump share it.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/messagepump.h"

namespace sedma {

class DueTimers {
 public:
  using Clock = std::chrono::steady_clock;

  // As MessagePump's: one timer, replaced by a new start; alarms ring once.
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick);
  void StopTimer();
  MessagePump::AlarmId SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring);
  void CancelAlarm(MessagePump::AlarmId id);

  // The earliest moment the timer or an alarm is due; empty for none.
  std::optional<Clock::time_point> NextDue() const;
  // Ticks the timer if it is due, then rings the alarms that are. Without
  // either, reads no clock.
  void RingDue();

 private:
  std::optional<Clock::time_point> timerDue_;
  std::chrono::milliseconds timerInterval_{0};
  std::function<void()> timerTick_;
  struct Alarm {
    MessagePump::AlarmId id;
    Clock::time_point due;
    std::function<void()> ring;
  };
  std::vector<Alarm> alarms_;
  MessagePump::AlarmId lastAlarm_ = 0;
};

}  // namespace sedma
