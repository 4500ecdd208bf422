#include "speech/audiodestination.h"

namespace sedma {

// No device is no failure: the voices do not depend on the sound card.
AudioDestination::AudioDestination(MessagePump& pump, AudioDevice* device) : pump_(pump), device_(device) {}

}  // namespace sedma
