#include "dialogs/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/announcer.h"
#include "dialogs/uitext.h"

namespace sedma {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

QuestionHandler& Questions() {
  static QuestionHandler handler;
  return handler;
}

ShellServices*& Voice() {
  static ShellServices* shell = nullptr;
  return shell;
}

// Gives the box a voice, when there is one; returns it.
DialogAnnouncer* Speak(QMessageBox& box, const QString& text, BoxSpeech speech) {
  if (Voice() == nullptr) return nullptr;
  auto* announcer = new DialogAnnouncer(box, *Voice());
  // An error about the voice itself must still be shown.
  announcer->IgnoreSpeechFailures();
  announcer->SetOpening([text, speech] {
    if (speech == BoxSpeech::ButtonOnly) return std::vector<std::string>{};
    return std::vector<std::string>{DeviceText(text)};
  });
  for (QAbstractButton* button : box.buttons()) {
    announcer->Watch(*button, [button] { return SpokenCaption(button->text()); });
  }
  return announcer;
}

// The box has closed: the window the focus goes back to says its caption.
void SayReturn(DialogAnnouncer* announcer, QWidget* parent) {
  if (announcer == nullptr || parent == nullptr || !parent->window()->isVisible()) return;
  announcer->Say(DeviceText(parent->window()->windowTitle()));
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, bool isError, BoxSpeech speech) {
  if (Handler()) {
    Handler()(text, isError);
    return;
  }
  QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information, QApplication::applicationName(), text,
                  QMessageBox::Ok, parent);
  box.setAccessibleName(QApplication::applicationName());
  box.setAccessibleDescription(text);
  DialogAnnouncer* announcer = Speak(box, text, speech);
  box.exec();
  SayReturn(announcer, parent);
}

void ShowDeviceMessage(QWidget* parent, const std::string& cp1250, bool isError, BoxSpeech speech) {
  ShowMessage(parent, UiText(cp1250), isError, speech);
}

void SetMessageVoice(ShellServices* shell) { Voice() = shell; }

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

bool AskYesNo(QWidget* parent, const QString& text, const QString& yesText, const QString& noText) {
  if (Questions()) return Questions()(text);
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(yesText, QMessageBox::YesRole);
  QPushButton* no = box.addButton(noText, QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.setAccessibleName(QApplication::applicationName());
  box.setAccessibleDescription(text);
  DialogAnnouncer* announcer = Speak(box, text, BoxSpeech::TextAndButton);
  box.exec();
  const bool answeredYes = box.clickedButton() == yes;
  // No leaves the player where the question found them; Yes goes on to what
  // was asked (at the ways out, the program ends).
  if (!answeredYes) SayReturn(announcer, parent);
  return answeredYes;
}

void SetQuestionHandler(QuestionHandler handler) { Questions() = std::move(handler); }

}  // namespace sedma
