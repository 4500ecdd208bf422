#pragma once
// Script mode: the built-in program run once with keys from a file, silently and
// without waiting, its prints and sounds written out as lines, so that whole
// games can be checked end to end.
#include "console/options.h"

namespace sedma {

// Exit statuses of script mode.
enum ScriptStatus {
  kScriptDone = 0,         // the program ended with its exit key
  kScriptRunError = 1,     // an error ended the run
  kScriptMissingData = 2,  // data.dta was missing at the first read
  kScriptUsedUp = 3,       // a poll found the script used up
  kScriptBadScript = 64,   // the key script has a line that is no entry
};

// Runs the built-in program once with the keys of options.script.
int RunScriptMode(const ConsoleOptions& options);

}  // namespace sedma
