// The speech service the player chose has stopped speaking: the player hears
// it from the built-in voice, which speaks for it until the service is back,
// and sees it in a message box, once for each loss. The menu's check mark stays.
#include "dialogs/messagebox.h"
#include "locale/programmessages.h"
#include "shell/tform1.h"

namespace sedma {

void TForm1::ReportSpeechServiceLoss() {
  const std::string text = GetProgramMessage(ProgramMessage::SpeechServiceUnreachable, LanguageBase());
  session_->Say(text);
  ShowDeviceMessage(this, text, true, BoxSpeech::ButtonOnly);
}

}  // namespace sedma
