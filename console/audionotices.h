#pragma once
// What the terminal front end says aloud when the voice the player asked for
// cannot speak: the player may not be reading stderr, so the change of voice is
// told in the language of the program's messages (code page 1250 texts).
#include <string>
#include <string_view>

namespace sedma {

// The voice named on the command line is not installed; the default one speaks.
std::string VoiceMissingNotice(int languageBase, std::string_view utf8VoiceName);
// The speech service failed; the espeak-ng voice speaks until it is back.
std::string ServiceFailedNotice(int languageBase);

}  // namespace sedma
