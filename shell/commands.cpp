// The Start and Exit commands and the closing of the main window: a run of the
// built-in program inside the Start command, and the ways out, each of which
// writes ram.dat first.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "device/endprocess.h"
#include "dialogs/messagebox.h"
#include "dialogs/uitext.h"
#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"
#include "shell/exitguard.h"
#include "shell/qtmessagepump.h"
#include "shell/tform1.h"

namespace sedma {

void TForm1::SetRunning(bool running) {
  for (QAction* item : {Startsubmenu, soundssubmenu, environmentsubmenu, Voicesubmenu, usesapi5submenu}) {
    item->setEnabled(!running);
  }
  helpmenu->menuAction()->setEnabled(!running);
}

void TForm1::StartsubmenuClick() {
  // A Ctrl+S typed just before the close would run a game in a window that
  // is gone, with nobody to end it.
  if (closed_) return;
  // The session's Start: the menu follows its running state, and the voice
  // is prepared as the player left it (see MakeSession).
  session_->Start();
}

void TForm1::SaveRam() { session_->SaveMemoryImage(); }

TForm1::Leaving TForm1::SaveRamBeforeLeaving() {
  try {
    SaveRam();
    return Leaving::Saved;
  } catch (...) {
    ReportCurrentError(this, LanguageBase());
  }
  // Nothing may be lost unless the player says so; but a memory that cannot
  // be written must not keep the player in the program for good.
  auto text = [this](ProgramMessage message) { return UiText(GetProgramMessage(message, LanguageBase())); };
  return AskYesNo(this, text(ProgramMessage::EndWithoutSavingMemory), text(ProgramMessage::AnswerYes),
                  text(ProgramMessage::AnswerNo))
             ? Leaving::Unsaved
             : Leaving::Stay;
}

void TForm1::exitsubmenuClick() {
  Leaving leaving = SaveRamBeforeLeaving();
  if (leaving == Leaving::Stay) return;
  if (leaving == Leaving::Saved && !Running()) {
    close();
    return;
  }
  TerminateNow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  Leaving leaving = SaveRamBeforeLeaving();
  if (leaving == Leaving::Stay) {
    event->ignore();
    return;
  }
  // Closing while the program runs, or while a wait is still on the stack
  // (a text the speech service has not finished, a tone), ends the process
  // as Exit does during a game: the wait would otherwise go on in a window
  // that is gone, and only the shutdown's bound would end it.
  if (leaving == Leaving::Unsaved || Running() || pump().InWait()) TerminateNow();
  event->accept();
  closed_ = true;
  if (options_.closed) options_.closed();
}

void TForm1::TerminateNow(int status) {
  ExitGuard::Disarm();
  EndProcessNow(status);
}

}  // namespace sedma
