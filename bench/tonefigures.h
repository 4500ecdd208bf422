#pragma once
#include "runtime/eventloop.h"
#include "sound/dxsound.h"

namespace sedma {

// Times PlayTones of 50 ms on the sound object's device and prints the figures.
void PrintToneFigures(TDXSound& sound, EventLoop& loop);

}  // namespace sedma
