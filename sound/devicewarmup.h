#pragma once
// Opens the system's sound device on a thread of its own while the window is
// being built, so that start-up does not wait for it (the mixer's voices take
// a few milliseconds to set up). Whoever uses it first takes that device.
#include <future>
#include <memory>

namespace sedma {

class AudioDevice;

class SoundDeviceWarmUp {
 public:
  // Starts opening at once. Make an AudioLibrarySetup before, on the thread
  // that starts the others.
  SoundDeviceWarmUp();
  ~SoundDeviceWarmUp();
  SoundDeviceWarmUp(const SoundDeviceWarmUp&) = delete;
  SoundDeviceWarmUp& operator=(const SoundDeviceWarmUp&) = delete;

  // The device opened in advance, waiting for it if need be; its failure
  // (SoundError) is thrown here. Every later call opens the device afresh.
  std::unique_ptr<AudioDevice> Take();

 private:
  std::future<std::unique_ptr<AudioDevice>> opening_;
};

}  // namespace sedma
