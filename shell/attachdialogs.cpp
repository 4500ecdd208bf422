// The dialogs behind the main menu's commands, and the chosen voice, which
// start-up prepares as the Start command does once the dialogs exist.
#include "dialogs/languagedialog.h"
#include "dialogs/soundsdialog.h"
#include "dialogs/taboutbox.h"
#include "dialogs/voicedialog.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/tform1.h"
#include "speech/voicemodel.h"

namespace sedma {

void TForm1::AttachDialogs(TForm3* form3, TForm4* form4, TForm5* form5, TAboutbox* about) {
  dialogs_.voice = [form4] { form4->VoicesubmenuClick(); };
  dialogs_.sounds = [form5] { form5->soundssubmenuClick(); };
  dialogs_.environment = [form3] { form3->environmentsubmenuClick(); };
  dialogs_.about = [about] { about->aboutsubmenuClick(); };
  // The voice is chosen now, as the Start command would choose it, so that
  // F2 and the words of F1 and Ctrl+B are heard before the first game. A
  // stored voice that is not installed ends the program here (FatalError).
  if (!session_->VoiceAllowed() || usesapi5submenu->isChecked()) return;
  try {
    Voice().PrepareSpeechForStart();
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    ReportCurrentError(this, LanguageBase());
  }
}

VoiceModel& TForm1::Voice() {
  if (!voice_) voice_ = std::make_unique<VoiceModel>(settings_, Speech(), [this] { return LanguageBase(); });
  return *voice_;
}

}  // namespace sedma
