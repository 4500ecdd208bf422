// Script mode's message pump: posted work, the timer and the alarms, with no
// descriptor to poll.
#include "console/scriptpump.h"


namespace sedma {

// Swaps the queue out under the lock and runs it unlocked, so an item may itself call Post: with
// two items waiting, one posted by the first runs at the next call, not in this loop. Returns
// whether anything ran.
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

void ScriptPump::ProcessMessages() {
  RunPosted();
  timers_.RingDue();
}

void ScriptPump::WaitForMessages() {
  if (!RunPosted()) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Checked before sleeping too, so work posted since the RunPosted above is not slept through.
    const auto anything = [this] { return !work_.empty(); };
    if (const auto due = timers_.NextDue()) {
      posted_.wait_until(lock, *due, anything);
    } else {
      posted_.wait(lock, anything);
    }
    // RunPosted locks the same mutex, which a thread must not lock twice.
    lock.unlock();
    RunPosted();
  }
  timers_.RingDue();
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
  timers_.StartTimer(interval, std::move(tick));
}

void ScriptPump::StopTimer() { timers_.StopTimer(); }

ScriptPump::AlarmId ScriptPump::SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) {
  return timers_.SetAlarm(delay, std::move(ring));
}

void ScriptPump::CancelAlarm(AlarmId id) { timers_.CancelAlarm(id); }

}  // namespace sedma
