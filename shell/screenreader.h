#pragma once
// Whether a screen reader speaks for the player: then the dialogs leave the
// announcing of their controls to it, and the player hears each control once.
// The desktop tells when it started one; a reader started by hand leaves no
// trace, so the player's own setting in [environment] screenreader (1 or 0)
// overrides the guess.
#include <functional>
#include <memory>
#include <optional>

#include <QDBusPendingCall>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "settings/settingsfile.h"

class QDBusPendingCallWatcher;

namespace sedma {

// The accessibility bus's org.a11y.Status.ScreenReaderEnabled, which a desktop
// sets when it starts a screen reader from its own setting (the bus takes it
// from gsettings' org.gnome.desktop.a11y.applications screen-reader-enabled).
// Asked at start-up without waiting for it (the bus may first have to start
// its launcher: ten milliseconds before the window could show): the answer
// comes through the event loop, and a use before it waits for it. False when
// there is no bus or it does not answer within half a second. A desktop that
// turns its screen reader on or off later says so again (the bus's
// PropertiesChanged), and each later word is an answer too.
class DesktopScreenReaderQuestion : public QObject {
  Q_OBJECT

 public:
  // Asks at once; without a session bus, answers false at once.
  explicit DesktopScreenReaderQuestion(std::function<void(bool)> onAnswer);
  ~DesktopScreenReaderQuestion();
  DesktopScreenReaderQuestion(const DesktopScreenReaderQuestion&) = delete;
  DesktopScreenReaderQuestion& operator=(const DesktopScreenReaderQuestion&) = delete;

  // Waits for the answer if it has not come, and delivers it now; once
  // answered, does nothing.
  void Settle();

 private slots:
  void StatusChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

 private:
  void Deliver(bool on);

  std::function<void(bool)> onAnswer_;
  std::optional<QDBusPendingCall> call_;
  std::unique_ptr<QDBusPendingCallWatcher> watcher_;
  bool answered_ = false;
};

// [environment] screenreader: 1 or 0 as the player set it; nothing when it is
// missing or holds anything else (then the desktop's word holds).
std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file);
void SaveScreenReaderSetting(SettingsFile& file, bool on);

}  // namespace sedma
