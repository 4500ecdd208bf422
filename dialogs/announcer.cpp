// The dialogs' own voice: the opening is said once the activation is over
// (the control that takes the focus as part of it stays silent until then),
// and each later focus cuts short what is still being said.
#include "dialogs/announcer.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>

#include "dialogs/shellservices.h"
#include "dialogs/uitext.h"
#include "locale/dialogtexts.h"
#include "speech/speechoutput.h"

namespace sedma {

DialogAnnouncer::DialogAnnouncer(QDialog& dialog, ShellServices& shell)
    : QObject(&dialog),
      dialog_(dialog),
      shell_(shell),
      opening_([this] { return std::vector<std::string>{DeviceText(dialog_.windowTitle())}; }),
      stop_([this] { shell_.Speech().StopSpeech(); }) {
  dialog.installEventFilter(this);
}

void DialogAnnouncer::SetOpening(Lines lines) { opening_ = std::move(lines); }

void DialogAnnouncer::SetStop(std::function<void()> stop) { stop_ = std::move(stop); }

void DialogAnnouncer::Watch(QWidget& control, Text describe) {
  controls_.insert(&control, std::move(describe));
  control.installEventFilter(this);
}

bool DialogAnnouncer::Announces() const { return !shell_.ScreenReaderRuns(); }

bool DialogAnnouncer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &dialog_) {
    if (event->type() == QEvent::WindowActivate && !opened_ && !openingPending_) {
      // Said once the activation is over: the first control takes the focus
      // as part of it.
      openingPending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            openingPending_ = false;
            if (dialog_.isVisible() && !opened_) Open();
          },
          Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide) {
      // The next opening announces itself again.
      opened_ = false;
    }
  } else if (event->type() == QEvent::FocusIn && opened_ && Announces()) {
    auto found = controls_.constFind(watched);
    // A control with nothing to say leaves what is being said alone.
    if (found != controls_.constEnd()) {
      const std::string text = (*found)();
      if (!text.empty()) {
        ++announcements_;
        stop_();
        Speak(text);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void DialogAnnouncer::Open() {
  // Open while it speaks: a key pressed meanwhile that moves the focus says
  // where it went.
  opened_ = true;
  if (Announces()) {
    const unsigned announcement = ++announcements_;
    for (const std::string& line : opening_()) {
      Speak(line);
      if (announcements_ != announcement || !dialog_.isVisible()) break;
    }
    // The focused control as it is once the lines are said; not when a focus
    // that moved meanwhile has said where it is now.
    auto focused = controls_.constFind(dialog_.focusWidget());
    if (announcements_ == announcement && dialog_.isVisible() && focused != controls_.constEnd()) Speak((*focused)());
  }
  // Closed while it spoke: the next opening announces itself again.
  opened_ = dialog_.isVisible();
}

void DialogAnnouncer::Stop() {
  if (dialog_.isActiveWindow() && Announces()) stop_();
}

void DialogAnnouncer::SayChange(const std::string& text) {
  if (!dialog_.isActiveWindow() || !Announces()) return;
  ++announcements_;
  Speak(text);
}

void DialogAnnouncer::SayReturn() { Say(DeviceText(shell_.MainCaption())); }

void DialogAnnouncer::Say(const std::string& text) {
  if (!Announces()) return;
  ++announcements_;
  Speak(text);
}

void DialogAnnouncer::Speak(const std::string& text) {
  if (!ignoreFailures_) {
    shell_.SpeakAndWait(text);
    return;
  }
  try {
    shell_.SpeakAndWait(text);
  } catch (...) {
  }
}

std::string SpokenCaption(const QString& caption) { return DeviceText(WithoutAccelerator(caption)); }

std::string CheckedWord(bool checked, int languageBase) {
  return GetDialogText(checked ? DialogText::Checked : DialogText::NotChecked, languageBase);
}

std::string CheckBoxWords(const QAbstractButton& box, int languageBase) {
  return SpokenCaption(box.text()) + " " + CheckedWord(box.isChecked(), languageBase);
}

}  // namespace sedma
