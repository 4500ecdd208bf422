// The speech service the player chose has stopped speaking: the player hears
// it from the built-in voice, which speaks for it from now on, and sees it in a
// message box, once for each loss. The menu's check mark stays as it is.
#include "dialogs/messagebox.h"
#include "locale/programmessages.h"
#include "shell/tform1.h"
#include "speech/speechoutput.h"

namespace sedma {

void TForm1::ReportSpeechServiceLoss() {
  const std::string text = GetProgramMessage(ProgramMessage::SpeechServiceUnreachable, LanguageBase());
  Speech().SpeakAndWait(text);
  ShowDeviceMessage(this, text, true);
}

}  // namespace sedma
