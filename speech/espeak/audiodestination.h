#pragma once
// Where a selected voice plays and whom it tells: the program's audio device
// and the main thread's message pump. The device may be missing (no sound
// card yet): the voice is still there, and plays once a device is open, so
// the destination names the device as it is when the voice speaks.
#include <functional>

#include "runtime/messagepump.h"

namespace sedma {

class AudioDevice;

class AudioDestination {
 public:
  // The device open now, or null.
  using DeviceSource = std::function<AudioDevice*()>;

  AudioDestination(MessagePump& pump, DeviceSource device);
  // Always this device (or none).
  AudioDestination(MessagePump& pump, AudioDevice* device);

  MessagePump& Pump() const { return pump_; }
  const DeviceSource& Device() const { return device_; }

 private:
  MessagePump& pump_;
  DeviceSource device_;
};

}  // namespace sedma
