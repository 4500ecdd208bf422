#pragma once
#include "runtime/eventloop.h"
#include "sound/audiodevice.h"

namespace sedma {

// Times the espeak-ng voice on a real-time device and prints the figures;
// false when there is no espeak-ng voice to time.
bool PrintSpeechFigures(AudioDevice& device, EventLoop& loop);

}  // namespace sedma
