// Lists the voices as the session's voice sees them, without an audio device,
// so the list works on a machine without a sound card too.
#include "console/listvoices.h"

#include "runtime/eventloop.h"
#include "speech/speechoutput.h"

namespace sedma {

int ListVoices(std::ostream& out, std::ostream& err) {
  EventLoop loop;
  SpeechOutput speech(loop, nullptr);
  speech.InitSpeech();
  if (!speech.Sapi4Available()) {
    err << "sedma-console: " << speech.Sapi4Failure() << '\n';
    return 1;
  }
  for (const TtsModeInfo& mode : speech.Sapi4Modes()) {
    out << mode.modeName << '\t' << mode.modeId << '\t' << mode.language << '\n';
  }
  out.flush();
  return 0;
}

}  // namespace sedma
