#pragma once
// What the audio libraries read from the environment at their first call: our
// mixing period, and quiet about a missing sound card. Set while the object
// lives, and only by the first of the process: later ones do nothing. A
// program that opens its device on another thread makes one before it starts
// any thread, as the environment must not change while another thread reads it.
#include <memory>

namespace sedma {

// The mixer's period, and how many of them OpenAL Soft keeps queued at the
// sound server. A new sound waits for the periods queued ahead of it, so a key's
// answer and a stop are heard that much later: 3 x 5 ms is the least that played
// without a hole with a busy loop on every core (2 periods left holes of 1-4 ms).
constexpr int kMixPeriodMs = 5;
constexpr int kQueuedPeriods = 3;

class AudioLibrarySetup {
 public:
  explicit AudioLibrarySetup(int periodMs = kMixPeriodMs);
  ~AudioLibrarySetup();
  AudioLibrarySetup(const AudioLibrarySetup&) = delete;
  AudioLibrarySetup& operator=(const AudioLibrarySetup&) = delete;

 private:
  class PeriodConfiguration;
  class QuietAudioLibraries;
  std::unique_ptr<PeriodConfiguration> period_;
  std::unique_ptr<QuietAudioLibraries> quiet_;
};

}  // namespace sedma
