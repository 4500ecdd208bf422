// Lists the voices straight from the enumerator: no audio device is opened, so
// the list works on a machine without a sound card too.
#include "console/listvoices.h"

#include "speech/speecherror.h"
#include "speech/espeak/ttsenum.h"

namespace sedma {

int ListVoices(std::ostream& out, std::ostream& err) {
  try {
    TtsEnum voices;
    TtsModeInfo mode;
    while (voices.Next(mode)) out << mode.modeName << '\t' << mode.modeId << '\t' << mode.language << '\n';
  } catch (const SpeechError& error) {
    err << "sedma-console: " << error.what() << '\n';
    return 1;
  }
  out.flush();
  return 0;
}

}  // namespace sedma
