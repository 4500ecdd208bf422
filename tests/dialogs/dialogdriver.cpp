#include "dialogdriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "dialogs/messagebox.h"

namespace sedma::test {

void WhenOpen(QDialog& dialog, std::function<void()> steps, std::function<bool()> ready) {
  auto* poll = new QTimer(&dialog);
  auto polls = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, polls, steps, ready] {
    // Up once a control has the focus: with a screen reader the dialog holds
    // it itself for a moment after opening.
    const bool up = dialog.isVisible() && dialog.isActiveWindow() &&
                    (ready ? ready() : dialog.focusWidget() != nullptr && dialog.focusWidget() != &dialog);
    // A dialog that never comes up must not hang the run.
    if (!up && ++*polls < 2000) return;
    poll->stop();
    poll->deleteLater();
    if (!up) {
      ADD_FAILURE() << "the dialog did not come up";
      dialog.reject();
      return;
    }
    steps();
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the steps left the dialog open";
      dialog.reject();
    }
  });
  poll->start(5);
}

QWidget* Focused() { return QApplication::focusWidget(); }

void PressKey(int key, int modifiers) {
  QWidget* target = Focused();
  ASSERT_NE(target, nullptr) << "nothing has the focus";
  QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
}

void DialogTest::SetUp() {
  SetMessageHandler([this](const QString& text, bool) { messages.push_back(text); });
}

void DialogTest::TearDown() { SetMessageHandler({}); }

}  // namespace sedma::test
