#pragma once
// How long the window's screen takes to redraw: all 24 lines at the largest
// size that fits a 1920 x 1080 screen, in the desktop's colours and in high
// contrast.
namespace sedma {

// Makes the Qt application when there is none (on the offscreen platform
// when there is no display); argc and argv go to it.
void PrintDisplayFigures(int& argc, char** argv);

}  // namespace sedma
