// The spoken notices in Czech, English and Slovak, chosen by the language base
// of the program's messages (1000, 2000, 3000); Czech for any other.
#include "console/audionotices.h"

#include "runtime/cp1250.h"

namespace sedma {

std::string VoiceMissingNotice(int languageBase, std::string_view utf8VoiceName) {
  const std::string name(utf8VoiceName);
  switch (languageBase) {
    case 2000: return Cp("The voice " + name + " is not installed. The default voice speaks instead.");
    case 3000: return Cp("Hlas " + name + " nie je nainštalovaný. Hovorí predvolený hlas.");
    default: return Cp("Hlas " + name + " není nainstalován. Mluví výchozí hlas.");
  }
}

std::string ServiceFailedNotice(int languageBase) {
  switch (languageBase) {
    case 2000: return Cp("The speech service speech-dispatcher does not speak. The espeak-ng voice speaks instead.");
    case 3000: return Cp("Hlasová služba speech-dispatcher nehovorí. Hovorí hlas espeak-ng.");
    default: return Cp("Hlasová služba speech-dispatcher nemluví. Mluví hlas espeak-ng.");
  }
}

}  // namespace sedma
