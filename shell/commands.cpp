// The Start and Exit commands and the closing of the main window: a run of the
// built-in program inside the Start command, and the ways out, each of which
// writes ram.dat first.
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "locale/stringtable.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/exitguard.h"
#include "shell/ramimage.h"
#include "shell/startcommand.h"
#include "shell/tform1.h"
#include "sound/devicesounds.h"
#include "speech/speechoutput.h"

namespace sedma {

void TForm1::SetRunning(bool running) {
  for (QAction* item : {Startsubmenu, soundssubmenu, environmentsubmenu, Voicesubmenu, usesapi5submenu}) {
    item->setEnabled(!running);
  }
  helpmenu->menuAction()->setEnabled(!running);
}

void TForm1::StartsubmenuClick() {
  SetRunning(true);
  try {
    if (!usesapi5submenu->isChecked()) {
      if (dialogs_.prepareSpeechForStart) {
        dialogs_.prepareSpeechForStart();
      } else if (!speech_->SpeechReady() && speech_->VoiceAllowed() && speech_->Sapi4Available()) {
        speech_->PickSapi4Voice("");
        speech_->SelectSapi4Voice();
      }
    }
    RunStartCommand(runtime_);
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    // An error ends the run: the program is idle again, without "ready".
    SetRunning(false);
    throw;
  }
  SetRunning(false);
}

void TForm1::SaveRam() { SaveRamImage(runtime_.Ram); }

void TForm1::exitsubmenuClick() {
  SaveRam();
  if (!Running()) {
    close();
    return;
  }
  TerminateNow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  try {
    SaveRam();
  } catch (...) {
    // The window stays open: nothing may be lost.
    event->ignore();
    ReportCurrentError(this);
    return;
  }
  // Closing while the program runs ends the process as Exit does then: the
  // run's wait loop would otherwise go on in a window that is gone.
  if (Running()) TerminateNow();
  event->accept();
}

void TForm1::TerminateNow(int status) {
  ExitGuard::Disarm();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace sedma
