#pragma once
// Where a selected voice plays and whom it tells: the program's audio device
// and the main thread's message pump. The device may be missing (no sound
// card yet): the voice is still there, and plays once a device is open.
#include "runtime/messagepump.h"

namespace sedma {

class AudioDevice;

class AudioDestination {
 public:
  AudioDestination(MessagePump& pump, AudioDevice* device);

  MessagePump& Pump() const { return pump_; }
  // The device opened when the voice was made, or null; the voice plays on
  // whichever device is open when it speaks (AudioDevice::Current).
  AudioDevice* Device() const { return device_; }

 private:
  MessagePump& pump_;
  AudioDevice* device_;
};

}  // namespace sedma
