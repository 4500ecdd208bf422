#include "dialogs/openingfocus.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace sedma {
namespace {

// How long no key may have reached the dialog, and no modifier been held,
// before the keys that opened it count as handled by a screen reader too.
constexpr qint64 kKeysQuietMs = 150;

// Lives while the dialog waits to give its first control the focus.
class OpeningFocus : public QObject {
 public:
  OpeningFocus(QDialog& dialog, QWidget& first) : QObject(&dialog), dialog_(dialog), first_(&first) {
    dialog.installEventFilter(this);
    connect(&dialog, &QDialog::finished, this, &QObject::deleteLater);
    connect(&poll_, &QTimer::timeout, this, &OpeningFocus::Poll);
    quiet_.start();
    poll_.start(25);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key's release, or its repeats while held, reach the dialog that holds
    // the focus.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) quiet_.restart();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Poll() {
    if (!dialog_.isVisible() || QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier) {
      quiet_.restart();
      return;
    }
    if (quiet_.elapsed() < kKeysQuietMs) return;
    poll_.stop();
    // A player who has moved on with Tab meanwhile keeps their place.
    QWidget* focus = dialog_.focusWidget();
    if (first_ != nullptr && (focus == nullptr || focus == &dialog_)) first_->setFocus(Qt::OtherFocusReason);
    deleteLater();
  }

  QDialog& dialog_;
  QPointer<QWidget> first_;
  QTimer poll_;
  QElapsedTimer quiet_;
};

}  // namespace

void FocusOnOpening(QDialog& dialog, QWidget& first, bool screenReaderRuns) {
  if (!screenReaderRuns) {
    first.setFocus();
    return;
  }
  dialog.setFocus();
  new OpeningFocus(dialog, first);
}

}  // namespace sedma
