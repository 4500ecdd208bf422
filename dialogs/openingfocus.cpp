#include "dialogs/openingfocus.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace sedma {
namespace {

// How long no key may have reached the dialog, and no modifier been held,
// before the keys that opened it count as handled by a screen reader too. A
// busy machine delays the reader: 150 ms was too short for Orca 48 under
// load, and the reader says the dialog's title meanwhile anyway.
constexpr qint64 kKeysQuietMs = 400;

// Moves a view's current item without a word to whoever listens to the view:
// the item stays selected, and the dialog keeps its choice.
void SetCurrentQuietly(QAbstractItemView& view, const QModelIndex& index) {
  if (view.selectionModel() == nullptr) return;
  QSignalBlocker quiet(&view);
  view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// Lives while the dialog waits to give its first control the focus.
class OpeningFocus : public QObject {
 public:
  OpeningFocus(QDialog& dialog, QWidget& first) : QObject(&dialog), dialog_(dialog), first_(&first) {
    // A list's current item counts as focused to a screen reader even while
    // the list has no focus: it has none until the list takes the focus.
    if (auto* view = qobject_cast<QAbstractItemView*>(&first)) {
      current_ = view->currentIndex();
      SetCurrentQuietly(*view, QModelIndex());
    }
    dialog.installEventFilter(this);
    first.installEventFilter(this);
    // Closed before the keys were quiet: the list gets its item back.
    connect(&dialog, &QDialog::finished, this, [this] {
      RestoreCurrent();
      deleteLater();
    });
    connect(&poll_, &QTimer::timeout, this, &OpeningFocus::Poll);
    quiet_.start();
    poll_.start(25);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key's release, or its repeats while held, reach the dialog that holds
    // the focus.
    if (watched == &dialog_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
      quiet_.restart();
    }
    // Reached early (Tab), a list finds its item where it was, not its first.
    if (watched == first_ && event->type() == QEvent::FocusIn) RestoreCurrent();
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
    Settle();
    deleteLater();
  }

  void Settle() {
    RestoreCurrent();
    if (first_ == nullptr) return;
    // A player who has moved on with Tab meanwhile keeps their place.
    QWidget* focus = dialog_.focusWidget();
    if (focus == nullptr || focus == &dialog_) first_->setFocus(Qt::OtherFocusReason);
  }

  void RestoreCurrent() {
    auto* view = qobject_cast<QAbstractItemView*>(first_.data());
    if (view != nullptr && !view->currentIndex().isValid()) SetCurrentQuietly(*view, current_);
  }

  QDialog& dialog_;
  QPointer<QWidget> first_;
  QPersistentModelIndex current_;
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
