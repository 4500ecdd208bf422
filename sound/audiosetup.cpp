#include "sound/audiosetup.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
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
// It is a file in memory, named to the library through the process's own
// /proc/self/fd: nothing is written in a folder, so no other user can plant a
// link at its name, and a killed run leaves nothing behind.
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
    descriptor_ = ::memfd_create("sedma-openal.conf", MFD_CLOEXEC);
    if (descriptor_ < 0) return;
    if (!WriteAll(text)) {
      ::close(descriptor_);
      descriptor_ = -1;
      return;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor_);
    ::setenv("ALSOFT_CONF", path.c_str(), 1);
  }
  ~PeriodConfiguration() {
    if (descriptor_ < 0) return;
    ::unsetenv("ALSOFT_CONF");
    ::close(descriptor_);
  }

 private:
  bool WriteAll(const std::string& text) const {
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t count = ::write(descriptor_, text.data() + written, text.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return false;
      written += static_cast<std::size_t>(count);
    }
    return true;
  }

  int descriptor_ = -1;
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
