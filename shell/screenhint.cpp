#include "shell/screenhint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace sedma {

ScreenHint::ScreenHint(QWidget& screen) : QObject(&screen), screen_(screen) { screen_.installEventFilter(this); }

void ScreenHint::SetText(const QString& hint) {
  if (!given_) screen_.setAccessibleDescription(hint);
}

bool ScreenHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &screen_ || given_) return false;
  if (event->type() == QEvent::FocusIn && screen_.isActiveWindow()) {
    heard_ = true;
  } else if (event->type() == QEvent::FocusOut && heard_) {
    given_ = true;
    // Emptied once the focus has moved on: a screen reader that heard of the
    // change while the screen was still its focus could say it.
    QTimer::singleShot(0, &screen_, [this] { screen_.setAccessibleDescription(QString()); });
  }
  return false;
}

}  // namespace sedma
