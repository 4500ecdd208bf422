#pragma once
// The one thread that calls espeak-ng. The library keeps global state and is not
// thread-safe, so every call into it (initialising, listing voices, choosing a
// voice, synthesising) runs here, one after another.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sedma {

class EspeakWorker {
 public:
  // One per process, made at the first call and kept to the end. Throws
  // SpeechError when espeak-ng cannot be initialised (the next call tries
  // again).
  static std::shared_ptr<EspeakWorker> Shared();

  ~EspeakWorker();
  EspeakWorker(const EspeakWorker&) = delete;
  EspeakWorker& operator=(const EspeakWorker&) = delete;

  // Runs work on the worker after what is already queued; returns at once.
  void Queue(std::function<void()> work);
  // Runs work on the worker and returns when it has run; its exception is
  // rethrown here.
  void RunAndWait(const std::function<void()>& work);

  // Output rate of the synthesiser (22050 Hz for espeak-ng's voices).
  int SampleRate() const { return sampleRate_; }

 private:
  EspeakWorker();
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  bool stopping_ = false;
  int sampleRate_ = 0;
  std::thread thread_;
};

}  // namespace sedma
