#pragma once
// Whether a screen reader speaks for the player: then the dialogs leave the
// announcing of their controls to it, and the player hears each control once.
// The desktop tells when it started one; a reader started by hand leaves no
// trace, so the player's own setting in [environment] screenreader (1 or 0)
// overrides the guess.
#include <functional>
#include <memory>
#include <optional>

#include "settings/settingsfile.h"

namespace sedma {

// Whether the desktop has a screen reader on. On Linux: the accessibility
// bus's org.a11y.Status.ScreenReaderEnabled, which a desktop sets when it
// starts a screen reader from its own setting (the bus takes it from gsettings'
// org.gnome.desktop.a11y.applications screen-reader-enabled). Asked at
// start-up without waiting for it (the bus may first have to start its
// launcher: ten milliseconds before the window could show): the answer comes
// through the event loop, and a use before it waits for it. False when there
// is no bus or it does not answer within half a second. A desktop that turns
// its screen reader on or off later says so again (the bus's
// PropertiesChanged), and each later word is an answer too. On Windows: the
// system's screen reader flag (SPI_GETSCREENREADER, which NVDA, JAWS and
// Narrator set), answered at once, and again as it changes (WM_SETTINGCHANGE).
class DesktopScreenReaderQuestion {
 public:
  // Asks at once; without a session bus, answers false at once.
  explicit DesktopScreenReaderQuestion(std::function<void(bool)> onAnswer);
  ~DesktopScreenReaderQuestion();
  DesktopScreenReaderQuestion(const DesktopScreenReaderQuestion&) = delete;
  DesktopScreenReaderQuestion& operator=(const DesktopScreenReaderQuestion&) = delete;

  // Waits for the answer if it has not come, and delivers it now; once
  // answered, does nothing.
  void Settle();

 private:
  // The platform's question and its ear for later words (shell/posix,
  // shell/windows).
  class Asking;

  void Deliver(bool on);

  std::function<void(bool)> onAnswer_;
  std::unique_ptr<Asking> asking_;
  bool answered_ = false;
};

// [environment] screenreader: 1 or 0 as the player set it; nothing when it is
// missing or holds anything else (then the desktop's word holds).
std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file);
void SaveScreenReaderSetting(SettingsFile& file, bool on);

}  // namespace sedma
