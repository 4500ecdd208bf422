#pragma once
// What pausing the idle mixer costs: how long after a play the first samples
// are mixed, with the device running and with it resumed just before the play.
namespace sedma {

class AudioDevice;

void PrintPauseFigures(AudioDevice& device);

}  // namespace sedma
