// Script mode's message pump: posted work, the timer and the alarms, with no
// descriptor to poll.
#include "console/scriptpump.h"

#include <algorithm>

namespace sedma {

bool ScriptPump::RunPosted() {
  if (!anyPosted_.load()) return false;
  std::deque<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work.swap(work_);
    anyPosted_ = false;
  }
  for (auto& item : work) item();
  return !work.empty();
}

void ScriptPump::RingDue() {
  if (!timerDue_ && alarms_.empty()) return;
  const Clock::time_point now = Clock::now();
  if (timerDue_ && now >= *timerDue_) {
    timerDue_ = *timerDue_ + timerInterval_;
    auto tick = timerTick_;  // the tick may stop or restart the timer
    if (tick) tick();
  }
  std::vector<std::function<void()>> due;
  std::erase_if(alarms_, [&](Alarm& alarm) {
    if (alarm.due > now) return false;
    due.push_back(std::move(alarm.ring));
    return true;
  });
  // Taken out first: a ring may set or cancel alarms.
  for (auto& ring : due) ring();
}

void ScriptPump::ProcessMessages() {
  RunPosted();
  RingDue();
}

std::optional<ScriptPump::Clock::time_point> ScriptPump::NextDue() const {
  std::optional<Clock::time_point> next = timerDue_;
  for (const Alarm& alarm : alarms_) {
    if (!next || alarm.due < *next) next = alarm.due;
  }
  return next;
}

void ScriptPump::WaitForMessages() {
  if (!RunPosted()) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto anything = [this] { return !work_.empty(); };
    if (const auto due = NextDue()) {
      posted_.wait_until(lock, *due, anything);
    } else {
      posted_.wait(lock, anything);
    }
    lock.unlock();
    RunPosted();
  }
  RingDue();
}

void ScriptPump::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
    anyPosted_ = true;
  }
  posted_.notify_one();
}

void ScriptPump::StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
  timerInterval_ = interval;
  timerTick_ = std::move(tick);
  timerDue_ = Clock::now() + interval;
}

void ScriptPump::StopTimer() {
  timerDue_.reset();
  timerTick_ = nullptr;
}

ScriptPump::AlarmId ScriptPump::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  alarms_.push_back({++lastAlarm_, Clock::now() + delay, std::move(ring)});
  return lastAlarm_;
}

void ScriptPump::CancelAlarm(AlarmId id) {
  std::erase_if(alarms_, [id](const Alarm& alarm) { return alarm.id == id; });
}

}  // namespace sedma
