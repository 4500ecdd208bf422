#include "speech/espeak/audiodestination.h"

#include <utility>

namespace sedma {

// No device is no failure: the voices do not depend on the sound card.
AudioDestination::AudioDestination(MessagePump& pump, DeviceSource device)
    : pump_(pump), device_(device ? std::move(device) : DeviceSource([] { return nullptr; })) {}

AudioDestination::AudioDestination(MessagePump& pump, AudioDevice* device)
    : AudioDestination(pump, DeviceSource([device] { return device; })) {}

}  // namespace sedma
