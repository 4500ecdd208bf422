// A later start of the program brings the running window to the front: the
// player hears its title, as on any window that comes to the front.
#include <QTimer>

#include "dialogs/uitext.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

// How long the desktop may take to give the window the focus.
constexpr std::chrono::milliseconds kActivationWait{500};

}  // namespace

void TForm1::ShowForLaterStart(const std::string& activationToken) {
  const bool wasActive = isActiveWindow();
  if (!activationToken.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
  showNormal();
  raise();
  activateWindow();
  // Used by the activation, or left over where nothing takes it (X11).
  qunsetenv("XDG_ACTIVATION_TOKEN");
  if (!ScreenReaderRuns() || wasActive) {
    RunMenuCommand(&TForm1::SayCaption);
    return;
  }
  // A screen reader says the title as the window comes to the front; a window
  // that the desktop left behind (it may refuse the focus) brings it nothing.
  QTimer::singleShot(kActivationWait, this, [this] {
    if (!isActiveWindow()) RunMenuCommand(&TForm1::SayCaption);
  });
}

void TForm1::SayCaption() { SpeakAndWait(DeviceText(windowTitle())); }

}  // namespace sedma
