#pragma once
// The terminal program as a player uses it: the device session on the
// terminal's screen, keys and sound, for one game from start to any way out.
#include "console/options.h"

namespace sedma {

// Plays the game once in the terminal, with ram.dat loaded at the start and
// saved at every way out. Returns the process exit status.
int RunInteractive(const ConsoleOptions& options);

}  // namespace sedma
