#include "speech/espeak/espeakworker.h"

#include "speech/espeak/espeaklibrary.h"

#include <exception>
#include <future>
#include <optional>
#include <string>

#include "speech/espeak/espeakfolders.h"
#include "speech/speecherror.h"

namespace sedma {

std::shared_ptr<EspeakWorker> EspeakWorker::Shared() {
  // Made once and never ended: espeak_Terminate of espeak-ng 1.51 can hang
  // waiting for its own threads, and initialising it again is not safe either.
  // The thread sleeps while nothing is queued.
  static std::mutex mutex;
  static std::shared_ptr<EspeakWorker>* shared = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (shared == nullptr) shared = new std::shared_ptr<EspeakWorker>(new EspeakWorker);
  return *shared;
}

EspeakWorker::EspeakWorker() {
  thread_ = std::thread([this] { Loop(); });
  try {
    RunAndWait([this] {
      // Short buffers: the first samples reach the audio source after 20 ms of
      // speech has been synthesised, not a whole sentence.
      const int bufferMs = 20;
      const std::optional<std::string> data = EspeakDataParent();
      int rate = Espeak().Initialize(AUDIO_OUTPUT_SYNCHRONOUS, bufferMs, data ? data->c_str() : nullptr,
                                     espeakINITIALIZE_DONT_EXIT);
      if (rate <= 0) throw SpeechError("espeak-ng cannot be initialised (is espeak-ng-data installed?)");
      sampleRate_ = rate;
    });
  } catch (...) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    throw;
  }
}

EspeakWorker::~EspeakWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void EspeakWorker::Queue(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void EspeakWorker::RunAndWait(const std::function<void()>& work) {
  std::promise<void> done;
  std::future<void> result = done.get_future();
  Queue([&work, &done] {
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  result.get();
}

void EspeakWorker::Loop() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
      if (work_.empty()) return;  // stopping, and everything queued has run
      work = std::move(work_.front());
      work_.pop_front();
    }
    work();
  }
}

}  // namespace sedma
