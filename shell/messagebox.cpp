/*
 * Delivers a message to the one handler kept for the whole process or, while that is empty, in a
 * modal box that holds the caller until it is closed; device text is converted first and takes the
 * same path.
 */
#include "shell/messagebox.h"

#include <QApplication>
#include <QMessageBox>

#include "locale/uitext.h"

namespace sedma {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, bool isError) {
  if (Handler()) {
    Handler()(text, isError);
    return;
  }
  QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information,
                  QApplication::applicationName(), text, QMessageBox::Ok, parent);
  box.setAccessibleName(QApplication::applicationName());
  box.setAccessibleDescription(text);
  box.exec();
}

void ShowDeviceMessage(QWidget* parent, const std::string& cp1250, bool isError) {
  ShowMessage(parent, UiText(cp1250), isError);
}

// An empty handler brings the box back.
void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

}  // namespace sedma
