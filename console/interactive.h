#pragma once
#include "console/options.h"

namespace sedma {

// Plays the game once in the terminal, with ram.dat loaded at the start and
// saved at every way out. Returns the process exit status.
int RunInteractive(const ConsoleOptions& options);

}  // namespace sedma
