#pragma once
// Rings once on the main thread after a delay, unless it is destroyed first:
// the guard of a wait for a speech service that may never answer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "runtime/messagepump.h"

namespace sedma {

class AnswerAlarm {
 public:
  AnswerAlarm(MessagePump& pump, std::chrono::milliseconds delay, std::function<void()> ring);
  ~AnswerAlarm();
  AnswerAlarm(const AnswerAlarm&) = delete;
  AnswerAlarm& operator=(const AnswerAlarm&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable cancel_;
  bool cancelled_ = false;
  std::thread thread_;
};

}  // namespace sedma
