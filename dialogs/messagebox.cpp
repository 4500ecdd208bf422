#include "dialogs/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, bool isError) {
  if (Handler()) {
    Handler()(text, isError);
    return;
  }
  QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information, QApplication::applicationName(), text,
                  QMessageBox::Ok, parent);
  box.setAccessibleName(QApplication::applicationName());
  box.setAccessibleDescription(text);
  box.exec();
}

void ShowDeviceMessage(QWidget* parent, const std::string& cp1250, bool isError) {
  ShowMessage(parent, UiText(cp1250), isError);
}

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
  box.exec();
  return box.clickedButton() == yes;
}

void SetQuestionHandler(QuestionHandler handler) { Questions() = std::move(handler); }

}  // namespace sedma
