#include "sound/devicewarmup.h"

#include "sound/audiodevice.h"

namespace sedma {

SoundDeviceWarmUp::SoundDeviceWarmUp()
    : opening_(std::async(std::launch::async, [] { return AudioDevice::OpenDefault(); })) {}

SoundDeviceWarmUp::~SoundDeviceWarmUp() {
  // A device nobody took closes here; a failure that nobody asked for is no news.
  if (!opening_.valid()) return;
  try {
    opening_.get();
  } catch (...) {
  }
}

std::unique_ptr<AudioDevice> SoundDeviceWarmUp::Take() {
  if (!opening_.valid()) return AudioDevice::OpenDefault();
  return opening_.get();
}

}  // namespace sedma
