#pragma once
// Where a selected voice plays and whom it tells: the program's audio device
// and the main thread's message pump.
#include "runtime/messagepump.h"

namespace sedma {

class AudioDevice;

class AudioDestination {
 public:
  // Throws SpeechError without a device: a voice that cannot be heard is no
  // voice (the caller then works without one).
  AudioDestination(MessagePump& pump, AudioDevice* device);

  MessagePump& Pump() const { return pump_; }
  AudioDevice& Device() const { return device_; }

 private:
  MessagePump& pump_;
  AudioDevice& device_;
};

}  // namespace sedma
