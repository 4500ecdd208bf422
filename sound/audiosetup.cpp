#include "sound/audiosetup.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sedma {
namespace {

// ALSA's handler of its own errors, as libasound declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// OpenAL Soft 1.19 takes its mixing period from its configuration only (the
// context's ALC_REFRESH is not honoured), and its default of about 23 ms is too
// long for a voice that must stop at once. Unless the user gave a configuration
// of their own, a small one with our period is read in addition to the
// system's and the user's files. The library reads it at its first call.
class AudioLibrarySetup::PeriodConfiguration {
 public:
  PeriodConfiguration(int frequency, int periodMs) {
    if (std::getenv("ALSOFT_CONF") != nullptr) return;
    path_ = std::filesystem::temp_directory_path() / ("sedma-openal-" + std::to_string(::getpid()) + ".conf");
    std::ofstream file(path_);
    // The rate too: the period is counted in frames of the mixing rate.
    file << "[general]\nfrequency = " << frequency << "\nperiod_size = " << frequency * periodMs / 1000 << "\n";
    if (!file) return;
    ::setenv("ALSOFT_CONF", path_.c_str(), 1);
  }
  ~PeriodConfiguration() {
    if (path_.empty()) return;
    ::unsetenv("ALSOFT_CONF");
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

 private:
  std::filesystem::path path_;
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
    ::setenv("ALSOFT_LOGLEVEL", "0", 1);
    set_ = true;
    if (std::getenv("PIPEWIRE_DEBUG") == nullptr) {
      ::setenv("PIPEWIRE_DEBUG", "0", 1);
      pipewireSet_ = true;
    }
    // Looked up rather than linked: OpenAL Soft may play without ALSA.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
      using SetHandler = int (*)(AlsaErrorHandler);
      if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaError);
      }
    }
  }
  ~QuietAudioLibraries() {
    // Read once; programs we start get the environment as it was.
    if (set_) ::unsetenv("ALSOFT_LOGLEVEL");
    if (pipewireSet_) ::unsetenv("PIPEWIRE_DEBUG");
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
