#pragma once
// A message pump that runs on the test's own clock: a wait first runs what was
// posted (a key, say); with nothing posted, the timer is due: the test's
// onTimerDue sees the world as the timer interval ends, then the tick runs.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "runtime/messagepump.h"

namespace sedma::soundtest {

class ScriptedPump : public MessagePump {
 public:
  std::function<void(std::chrono::milliseconds)> onTimerDue;
  std::vector<std::chrono::milliseconds> timersStarted;
  int waits = 0;

  void ProcessMessages() override { RunPosted(); }
  void WaitForMessages() override {
    ++waits;
    if (!posted_.empty()) {
      RunPosted();
      return;
    }
    if (!tick_) throw std::logic_error("a wait with no message and no timer would never end");
    auto tick = tick_;
    if (onTimerDue) onTimerDue(interval_);
    tick();
  }
  void Post(std::function<void()> work) override { posted_.push_back(std::move(work)); }
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override {
    timersStarted.push_back(interval);
    interval_ = interval;
    tick_ = std::move(tick);
  }
  void StopTimer() override { tick_ = nullptr; }
  // Alarms are kept, never due on the test's clock: the sounds set none.
  AlarmId SetAlarm(std::chrono::milliseconds, std::function<void()> ring) override {
    alarms_.emplace(++lastAlarm_, std::move(ring));
    return lastAlarm_;
  }
  void CancelAlarm(AlarmId id) override { alarms_.erase(id); }

  bool TimerRunning() const { return static_cast<bool>(tick_); }
  std::size_t Pending() const { return posted_.size(); }

 private:
  void RunPosted() {
    std::deque<std::function<void()>> work;
    work.swap(posted_);
    for (auto& item : work) item();
  }
  std::deque<std::function<void()>> posted_;
  std::chrono::milliseconds interval_{0};
  std::function<void()> tick_;
  std::map<AlarmId, std::function<void()>> alarms_;
  AlarmId lastAlarm_ = 0;
};

}  // namespace sedma::soundtest
