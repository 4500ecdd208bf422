#pragma once
// The one audio output of the program. Device sounds, tones and the voice all
// play through OpenAL sources on this device's context, which is made current
// for the whole process when the device opens.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sound/audiosetup.h"

namespace sedma {

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioDevice {
 public:
  // The system's default output, mixing in periods of about periodMs so that
  // speech starts and stops promptly. Throws SoundError when there is none.
  static std::unique_ptr<AudioDevice> OpenDefault(int periodMs = kMixPeriodMs);
  // A device that mixes into memory on request (Render): for tests, no sound
  // card needed.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 48000);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int SampleRate() const { return sampleRate_; }
  // Frames mixed per period (the update size of the mixer).
  int PeriodFrames() const { return periodFrames_; }
  bool IsLoopback() const { return loopback_; }
  std::string Name() const { return name_; }

  // Loopback only: mixes the next frames, returned as interleaved stereo floats.
  std::vector<float> Render(int frames);

  // The device opened last, whose context is current: the one every source
  // plays on. Null when none is open.
  static AudioDevice* Current();

  // An idle mixer still mixes silence every period. The device pauses it
  // while nothing plays and resumes it before anything does, which costs at
  // most one period. Whoever plays says so first: a source that plays for an
  // unknown time (a stream, a loop) holds the device awake until it releases
  // it; a sound of known length keeps it awake that long. The device pauses
  // once nothing holds it and the last known end, plus kPauseGrace for what
  // the sound card still has buffered, has passed. Thread-safe; on a device
  // that cannot pause only the bookkeeping is done.
  void Hold();
  void Release();
  void KeepAwakeFor(std::chrono::microseconds length);
  static constexpr std::chrono::milliseconds kPauseGrace{250};

  // Whether the mixer can be paused: a device of the system with OpenAL
  // Soft's pause extension. A loopback device mixes only when asked anyway.
  bool CanPause() const { return pause_ != nullptr; }
  // Pauses or resumes the mixer now, whatever plays (for measurements: hold
  // the device meanwhile, or it pauses again once idle for kPauseGrace).
  void Pause();
  void Resume();
  bool Paused() const;

 private:
  AudioDevice() = default;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  int sampleRate_ = 0;
  int periodFrames_ = 0;
  bool loopback_ = false;
  std::string name_;
  void (*pause_)(void*) = nullptr;   // alcDevicePauseSOFT
  void (*resume_)(void*) = nullptr;  // alcDeviceResumeSOFT

  void StartPauser();
  void PauseWhenIdle();  // the pauser thread
  void PauseLocked();
  void ResumeLocked();

  mutable std::mutex mutex_;
  std::condition_variable awakeChanged_;
  bool paused_ = false;
  int holds_ = 0;
  std::chrono::steady_clock::time_point awakeUntil_;
  bool closing_ = false;
  // Sleeps until the device may pause; only on a device that can.
  std::thread pauser_;
};

}  // namespace sedma
