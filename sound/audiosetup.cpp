#include "sound/audiosetup.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "sound/libraryenvironment.h"

namespace sedma {

// OpenAL Soft 1.19 takes its mixing period from its configuration only (the
// context's ALC_REFRESH is not honoured), and its default of about 23 ms is too
// long for a voice that must stop at once. Unless the user gave a configuration
// of their own, a small one with our period is read in addition to the
// system's and the user's files. The library reads it at its first call.
// The file is one only this process reads (libraryenvironment.h).
class AudioLibrarySetup::PeriodConfiguration {
 public:
  PeriodConfiguration(int frequency, int periodMs) {
    if (std::getenv("ALSOFT_CONF") != nullptr) return;
    // The rate too: the period is counted in frames of the mixing rate.
    const std::string text = "[general]\nfrequency = " + std::to_string(frequency) +
                             "\nperiod_size = " + std::to_string(frequency * periodMs / 1000) +
                             "\nperiods = " + std::to_string(kQueuedPeriods) +
                             "\n"
                             // PipeWire rounds the period down to its own cycle
                             // (128 frames for 240) and queues only two: OpenAL
                             // Soft's mixing thread, which is not a real-time one,
                             // then misses cycles on a busy machine (holes of 20 ms
                             // with a busy loop on every core). Mixed in PipeWire's
                             // own real-time callback, it played without a hole.
                             "[pipewire]\nrt-mix = true\n";
    file_ = std::make_unique<PrivateConfiguration>(text);
    if (file_->Path().empty()) {
      file_.reset();
      return;
    }
    SetLibraryVariable("ALSOFT_CONF", file_->Path());
  }
  ~PeriodConfiguration() {
    if (file_ == nullptr) return;
    UnsetLibraryVariable("ALSOFT_CONF");
  }

 private:
  std::unique_ptr<PrivateConfiguration> file_;
};

// Without a sound card, ALSA and OpenAL Soft print their own lines ("ALSA lib
// ...", "AL lib: (EE) ...") to stderr, where a player's screen reader reads them
// as noise around the one line in which we say what happened; so does
// libpipewire, which newer OpenAL Soft tries first, on a system without
// PipeWire's configuration ("can't load config client.conf"). They are kept
// quiet unless the user asked OpenAL Soft for its log (ALSOFT_LOGLEVEL): then
// all speak, and PipeWire's own PIPEWIRE_DEBUG is left as the user set it.
// The libraries read the variables at their first call, like the period.
class AudioLibrarySetup::QuietAudioLibraries {
 public:
  QuietAudioLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    SetLibraryVariable("ALSOFT_LOGLEVEL", "0");
    set_ = true;
    if (std::getenv("PIPEWIRE_DEBUG") == nullptr) {
      SetLibraryVariable("PIPEWIRE_DEBUG", "0");
      pipewireSet_ = true;
    }
    QuietAlsa();
  }
  ~QuietAudioLibraries() {
    // Read once; programs we start get the environment as it was.
    if (set_) UnsetLibraryVariable("ALSOFT_LOGLEVEL");
    if (pipewireSet_) UnsetLibraryVariable("PIPEWIRE_DEBUG");
  }

 private:
  bool set_ = false;
  bool pipewireSet_ = false;
};

AudioLibrarySetup::AudioLibrarySetup(int periodMs) {
  // OpenAL Soft reads its configuration and its log level once, at the
  // library's first call, which the first setup precedes: a later one (a
  // sound card tried again while the voice's and the mixer's threads run)
  // would change the environment under those threads for nothing.
  static std::atomic<bool> done{false};
  if (done.exchange(true)) return;
  period_ = std::make_unique<PeriodConfiguration>(48000, periodMs < 1 ? 1 : periodMs);
  quiet_ = std::make_unique<QuietAudioLibraries>();
}

AudioLibrarySetup::~AudioLibrarySetup() {
  // Undone in the reverse order of setting.
  quiet_.reset();
  period_.reset();
}

}  // namespace sedma
