/*
 * Keeps one repeating timer and a list of one-shot alarms as moments on the steady clock. Nothing
 * here runs by itself: the owner sleeps until NextDue and then calls RingDue, which runs the
 * callbacks on the caller's thread. There is no lock, so every call belongs on that thread.
 */
#include "runtime/duetimers.h"

namespace sedma {

void DueTimers::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  timerInterval_ = interval;
  timerTick_ = std::move(tick);
  timerDue_ = Clock::now() + interval;
}

void DueTimers::StopTimer() {
  timerDue_.reset();
  timerTick_ = nullptr;
}

MessagePump::AlarmId DueTimers::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  alarms_.push_back({++lastAlarm_, Clock::now() + delay, std::move(ring)});
  return lastAlarm_;
}

void DueTimers::CancelAlarm(MessagePump::AlarmId id) {
  std::erase_if(alarms_, [id](const Alarm& alarm) { return alarm.id == id; });
}

std::optional<DueTimers::Clock::time_point> DueTimers::NextDue() const {
  std::optional<Clock::time_point> next = timerDue_;
  for (const Alarm& alarm : alarms_) {
    if (!next || alarm.due < *next) next = alarm.due;
  }
  return next;
}

void DueTimers::RingDue() {
  if (!timerDue_ && alarms_.empty()) return;
  if (timerDue_ && Clock::now() >= *timerDue_) {
    // Counted from the due moment, so lateness does not add up; a pass several intervals late
    // ticks once and catches up in later calls.
    timerDue_ = *timerDue_ + timerInterval_;
    auto tick = timerTick_;  // the tick may stop or restart the timer
    if (tick) tick();
  }
  if (alarms_.empty()) return;
  // After the tick, which may take its time.
  const Clock::time_point now = Clock::now();
  std::vector<std::function<void()>> due;
  std::erase_if(alarms_, [&](Alarm& alarm) {
    if (alarm.due > now) return false;
    due.push_back(std::move(alarm.ring));
    return true;
  });
  // Taken out first: a ring may set or cancel alarms.
  for (auto& ring : due) ring();
}

}  // namespace sedma
