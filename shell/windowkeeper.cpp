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

DesktopArea AreaOf(const QScreen& screen) {
  QRect area = screen.availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

// Nothing before the desktop has framed the window.
FrameWidths FrameOf(const QWidget& window) {
  QRect frame = window.frameGeometry();
  QRect inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace

bool PlatformReportsPlacement() { return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

WindowKeeper::WindowKeeper(QWidget& window, Writer write, bool platformReportsPlacement)
    : QObject(&window), window_(window), write_(std::move(write)), reportsPlacement_(platformReportsPlacement) {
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
  WindowPlacement fitted = placement;
  fitted.hasPosition = screen != nullptr;
  // The frame is known once the desktop has framed the window; the first
  // shown placement is fitted again then (see FitIntoScreen).
  if (sizing != nullptr) fitted = FitPlacement(fitted, AreaOf(*sizing), FrameOf(window_));
  window_.resize(fitted.width, fitted.height);
  if (fitted.hasPosition) window_.move(fitted.left, fitted.top);
  normal_ = fitted;
  normal_.maximized = false;
  restored_ = placement;
  maximized_ = placement.maximized;
  fitting_ = true;
  if (placement.maximized) window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

void WindowKeeper::FitIntoScreen() {
  // A compositor that does not say where the window is keeps it on screen.
  if (!reportsPlacement_ || !Normal(window_)) return;
  QScreen* screen = window_.screen();
  if (screen == nullptr) return;
  WindowPlacement now{window_.width(), window_.height(), true, window_.x(), window_.y(), false};
  WindowPlacement fitted = FitPlacement(now, AreaOf(*screen), FrameOf(window_));
  if (fitted == now) return;
  window_.resize(fitted.width, fitted.height);
  window_.move(fitted.left, fitted.top);
}

WindowPlacement WindowKeeper::Current() const {
  if (!reportsPlacement_) {
    WindowPlacement placement = normal_;
    placement.hasPosition = restored_.hasPosition;
    placement.left = restored_.left;
    placement.top = restored_.top;
    placement.maximized = maximized_;
    return placement;
  }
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
  // The desktop has framed and placed the window by now.
  if (shown_) fitting_ = false;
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
        QTimer::singleShot(0, this, &WindowKeeper::FitIntoScreen);
        calm_.start();
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (!shown_) break;
      if (!reportsPlacement_) {
        // The normal size the player gives, once the compositor's first (a
        // tile's, perhaps) is past; no position is reported.
        if (!fitting_ && Normal(window_)) {
          normal_.width = window_.width();
          normal_.height = window_.height();
        }
        calm_.start();
        break;
      }
      // The frame the desktop puts around the window as it first shows may
      // push the restored window over the screen's edge.
      if (fitting_) QTimer::singleShot(0, this, &WindowKeeper::FitIntoScreen);
      if (Normal(window_) && Current() != normal_) {
        previousNormal_ = normal_;
        normal_ = Current();
      }
      calm_.start();
      break;
    case QEvent::WindowStateChange:
      if (!shown_) break;
      // Until the window is calm after showing, a state that differs from
      // the one asked for is the compositor's answer, not the player's.
      if (!reportsPlacement_ && !fitting_) maximized_ = (window_.windowState() & Qt::WindowMaximized) != 0;
      // Back from maximised to the normal place stored before this start:
      // it may not fit the screen as it is framed now.
      if (Normal(window_)) QTimer::singleShot(0, this, &WindowKeeper::FitIntoScreen);
      calm_.start();
      break;
    case QEvent::Close: Keep(); break;
    default: break;
  }
  return false;
}

}  // namespace sedma
