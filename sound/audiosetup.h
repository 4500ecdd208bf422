#pragma once
// What the audio libraries read from the environment at their first call: our
// mixing period, and quiet about a missing sound card. Set while the object
// lives, and only by the first of the process: later ones do nothing. A
// program that opens its device on another thread makes one before it starts
// any thread, as the environment must not change while another thread reads it.
#include <memory>

namespace sedma {

class AudioLibrarySetup {
 public:
  explicit AudioLibrarySetup(int periodMs = 10);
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
