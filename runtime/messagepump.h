#pragma once
// The main thread's message loop as the device sees it. Everything that changes
// program state runs on the main thread: engine threads (speech synthesis,
// speech service callbacks) Post their notifications here, and the waits of the
// runtime (for speech, for a tone) handle messages until a flag clears.
#include <chrono>
#include <cstdint>
#include <functional>

namespace sedma {

class MessagePump {
 public:
  virtual ~MessagePump() = default;

  // Handles what is waiting now: posted work, a due timer, input. Never blocks.
  virtual void ProcessMessages() = 0;
  // Blocks until something arrives (posted work, the timer, input), then
  // handles what is waiting. Uses no CPU while it blocks.
  virtual void WaitForMessages() = 0;
  // Queues work for the main thread; safe from any thread.
  virtual void Post(std::function<void()> work) = 0;
  // One timer, as the main window's: ticks on the main thread after the
  // interval until stopped. Starting it again replaces the interval and tick.
  virtual void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void StopTimer() = 0;

  // Alarms, beside the timer and as many as wanted: each rings once on the
  // main thread after its delay unless cancelled first (a guard of a wait for
  // an answer that may never come). Set and cancelled on the main thread.
  using AlarmId = std::uint64_t;
  virtual AlarmId SetAlarm(std::chrono::milliseconds delay, std::function<void()> ring) = 0;
  // An alarm that has rung or was cancelled already is no error.
  virtual void CancelAlarm(AlarmId id) = 0;
};

}  // namespace sedma
