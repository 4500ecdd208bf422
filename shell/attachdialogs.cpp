// The dialogs behind the main menu's commands, and the voice dialog's part in
// the Start command.
#include "locale/taboutbox.h"
#include "locale/tform3.h"
#include "shell/tform1.h"
#include "sound/tform5.h"
#include "speech/tform4.h"

namespace sedma {

void TForm1::AttachDialogs(TForm3* form3, TForm4* form4, TForm5* form5, TAboutbox* about) {
  dialogs_.prepareSpeechForStart = [form4] { form4->PrepareSpeechForStart(); };
  dialogs_.voice = [form4] { form4->VoicesubmenuClick(); };
  dialogs_.sounds = [form5] { form5->soundssubmenuClick(); };
  dialogs_.environment = [form3] { form3->environmentsubmenuClick(); };
  dialogs_.about = [about] { about->exec(); };
}

}  // namespace sedma
