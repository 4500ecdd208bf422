#pragma once
// --list-voices: the installed espeak-ng voices, so that a player can find the
// name, identifier or language that --voice takes.
#include <ostream>

namespace sedma {

// One voice a line: name, identifier and language, separated by tabs, in the
// order in which the default is chosen (Czech first). Returns the exit status:
// 0, or 1 with a message on err when espeak-ng cannot be started.
int ListVoices(std::ostream& out, std::ostream& err);

}  // namespace sedma
