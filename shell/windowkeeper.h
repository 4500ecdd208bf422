#pragma once
// Keeps the main window's size, position and maximised state: puts a stored
// placement on the window before it shows, and hands the placement on to be
// written once the window has been calm for a moment after a change, and when
// it closes. The other ways out end the process at once: they keep what was
// written by then.
#include <functional>

#include <QObject>
#include <QTimer>

#include "settings/displaysettings.h"

class QWidget;

namespace sedma {

// Whether the platform tells a window where it is and whether it took a
// state asked for. Wayland does neither: a window there reads as at 0,0, and
// a compositor that tiles ignores a maximising without a word.
bool PlatformReportsPlacement();

class WindowKeeper : public QObject {
 public:
  using Writer = std::function<void(const WindowPlacement&)>;
  // Where the platform does not report the placement, only what it did
  // report is written: the stored position stays, the maximised state
  // changes only as the window's state changes after the first show, and the
  // compositor's first size (a tile's) is not taken for the player's.
  WindowKeeper(QWidget& window, Writer write, bool platformReportsPlacement = PlatformReportsPlacement());

  // Before the window shows. The window with its frame is fitted into the
  // screen's free area (again once the desktop has framed it); a position on
  // no screen is left to the desktop.
  void Restore(const WindowPlacement& placement);

  // The placement as it would be written now.
  WindowPlacement Current() const;

  // Writes the placement when it differs from the one last written or shown
  // first; a failing write is ignored (the next change tries again).
  void Keep();

  // How long the window must stay unchanged before its placement is written.
  static constexpr int kCalmMs = 500;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves and shrinks the normal window so that its frame lies inside its
  // screen's free area.
  void FitIntoScreen();

  QWidget& window_;
  Writer write_;
  bool reportsPlacement_;
  // As read from the settings, for the position the platform does not report.
  WindowPlacement restored_;
  bool maximized_ = false;
  QTimer calm_;
  bool shown_ = false;
  // Restored and not yet calm after showing: the desktop may still frame it.
  bool fitting_ = false;
  WindowPlacement kept_;
  // The window's place while it was last neither maximised nor minimised,
  // and the one before it.
  WindowPlacement normal_;
  WindowPlacement previousNormal_;
};

}  // namespace sedma
