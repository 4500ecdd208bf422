// The main window's placement between starts. The normal place is followed as
// it changes; a desktop that maximises a window may resize it before it
// reports the new state, so a normal size equal to the maximised one is not
// taken for one.
#include "shell/windowkeeper.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sedma {
namespace {

bool Normal(const QWidget& window) {
  return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

WindowKeeper::WindowKeeper(QWidget& window, Writer write)
    : QObject(&window), window_(window), write_(std::move(write)) {
  calm_.setSingleShot(true);
  calm_.setInterval(kCalmMs);
  connect(&calm_, &QTimer::timeout, this, &WindowKeeper::Keep);
  window_.installEventFilter(this);
}

void WindowKeeper::Restore(const WindowPlacement& placement) {
  QScreen* screen = nullptr;
  if (placement.hasPosition) {
    // The title bar's corner must be on a screen for the player to reach it.
    screen = QGuiApplication::screenAt(QPoint(placement.left + 20, placement.top + 10));
  }
  QScreen* sizing = screen != nullptr ? screen : QGuiApplication::primaryScreen();
  QSize size(placement.width, placement.height);
  if (sizing != nullptr) size = size.boundedTo(sizing->availableGeometry().size());
  window_.resize(size);
  if (screen != nullptr) window_.move(placement.left, placement.top);
  normal_ = placement;
  normal_.width = size.width();
  normal_.height = size.height();
  normal_.hasPosition = screen != nullptr;
  normal_.maximized = false;
  if (placement.maximized) window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

WindowPlacement WindowKeeper::Current() const {
  // A normal size equal to the maximised one came from the desktop's
  // maximising: the one before it is the player's.
  bool taken = normal_.width == window_.width() && normal_.height == window_.height();
  WindowPlacement placement = taken ? previousNormal_ : normal_;
  if (Normal(window_)) {
    placement.width = window_.width();
    placement.height = window_.height();
    placement.hasPosition = true;
    placement.left = window_.x();
    placement.top = window_.y();
  }
  placement.maximized = (window_.windowState() & Qt::WindowMaximized) != 0;
  return placement;
}

void WindowKeeper::Keep() {
  calm_.stop();
  if (!shown_) return;
  WindowPlacement now = Current();
  if (now == kept_) return;
  try {
    write_(now);
    kept_ = now;
  } catch (...) {
    // Nobody asked for this write: it is tried again at the next change,
    // and a command that writes reports the fault.
  }
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Show:
      if (!shown_) {
        // As restored or as the desktop first shows it: nothing to write yet.
        // Maximised from the start, the normal place is the one restored.
        shown_ = true;
        kept_ = Current();
        if (Normal(window_)) normal_ = kept_;
        previousNormal_ = normal_;
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (!shown_) break;
      if (Normal(window_) && Current() != normal_) {
        previousNormal_ = normal_;
        normal_ = Current();
      }
      calm_.start();
      break;
    case QEvent::WindowStateChange:
      if (shown_) calm_.start();
      break;
    case QEvent::Close:
      Keep();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace sedma
