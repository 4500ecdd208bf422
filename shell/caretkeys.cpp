// The key pressed last, as a screen reader classes it. Orca (43 and 48) takes
// the last key other than a modifier for the cause of a caret move: after an
// arrow it says the character at the caret, after Up or Down the line. A key
// taken for a caret key when the reader does not take it so costs no more than
// a braille line left as it was, so every modifier combination counts.
#include "shell/caretkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "shell/qtkeymap.h"

namespace sedma {
namespace {

// Keys that a reader keeps as the last key's modifiers: Insert and Caps Lock
// are Orca's own.
bool IsModifier(int key) { return IsModifierKey(key) || key == Qt::Key_Insert; }

}  // namespace

CaretKeyWatch::CaretKeyWatch(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool CaretKeyWatch::MovesCaret(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

bool CaretKeyWatch::eventFilter(QObject* watched, QEvent* event) {
  // The same press reaches the filter once for each object it is offered to:
  // each time it says the same.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!IsModifier(key)) lastMovesCaret_ = MovesCaret(key);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sedma
