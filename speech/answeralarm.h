#pragma once
// Rings once on the main thread after a delay, unless it is destroyed first:
// the guard of a wait for a speech service that may never answer. One of the
// message pump's alarms, so no thread waits beside each text.
#include <chrono>
#include <functional>

#include "runtime/messagepump.h"

namespace sedma {

class AnswerAlarm {
 public:
  AnswerAlarm(MessagePump& pump, std::chrono::milliseconds delay, std::function<void()> ring)
      : pump_(pump), id_(pump.SetAlarm(delay, std::move(ring))) {}
  ~AnswerAlarm() { pump_.CancelAlarm(id_); }
  AnswerAlarm(const AnswerAlarm&) = delete;
  AnswerAlarm& operator=(const AnswerAlarm&) = delete;

 private:
  MessagePump& pump_;
  MessagePump::AlarmId id_;
};

}  // namespace sedma
