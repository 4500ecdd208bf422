#include "speech/audiodestination.h"

#include "speech/speecherror.h"

namespace sedma {
namespace {

AudioDevice& Required(AudioDevice* device) {
  if (device == nullptr) throw SpeechError("the voice has no audio device to play on");
  return *device;
}

}  // namespace

AudioDestination::AudioDestination(MessagePump& pump, AudioDevice* device)
    : pump_(pump), device_(Required(device)) {}

}  // namespace sedma
