#pragma once
// The one audio output of the program. Device sounds, tones and the voice all
// play through OpenAL sources on this device's context, which is made current
// for the whole process when the device opens.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sedma {

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioDevice {
 public:
  // The system's default output, mixing in periods of about periodMs so that
  // speech starts and stops promptly. Throws SoundError when there is none.
  static std::unique_ptr<AudioDevice> OpenDefault(int periodMs = 10);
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

 private:
  AudioDevice() = default;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  int sampleRate_ = 0;
  int periodFrames_ = 0;
  bool loopback_ = false;
  std::string name_;
};

}  // namespace sedma
