#pragma once
// Starts espeak-ng and lists its voices in the background while start-up goes
// on opening the sound device and reading files, so that the first text is
// not kept waiting for them; the first voice list asked for is that one.
#include <future>

namespace sedma {

class SpeechWarmUp {
 public:
  // Starts at once; a failure is left to the first real use, which reports it.
  SpeechWarmUp();
  // Waits until the warm-up is done.
  ~SpeechWarmUp();
  SpeechWarmUp(const SpeechWarmUp&) = delete;
  SpeechWarmUp& operator=(const SpeechWarmUp&) = delete;

 private:
  std::future<void> done_;
};

}  // namespace sedma
