/*
 * Both Initialize overloads fill the one device pointer that Device() checks before handing it
 * out.
 */
#include "sound/dxsound.h"

namespace sedma {

// A device already held closes only after the new one has opened.
void TDXSound::Initialize(int periodMs) { device_ = AudioDevice::OpenDefault(periodMs); }

void TDXSound::Initialize(std::unique_ptr<AudioDevice> device) {
  if (device == nullptr) throw SoundError("no sound device was given");
  device_ = std::move(device);
}

AudioDevice& TDXSound::Device() const {
  if (device_ == nullptr) throw SoundError("the sound object has not been initialised");
  return *device_;
}

}  // namespace sedma
