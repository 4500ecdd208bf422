// The screen reader's presence: the player's setting first, then the
// desktop's accessibility bus, asked over the session bus.
#include "shell/screenreader.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

namespace sedma {

bool DesktopScreenReaderEnabled() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.freedesktop.DBus.Properties"), bus);
  // Asked at start-up: a bus that hangs must not hold the window back.
  status.setTimeout(500);
  QDBusReply<QDBusVariant> reply =
      status.call(QStringLiteral("Get"), QStringLiteral("org.a11y.Status"), QStringLiteral("ScreenReaderEnabled"));
  return reply.isValid() && reply.value().variant().toBool();
}

std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file) {
  constexpr int kUnset = -1;
  int value = file.ReadInt("environment", "screenreader", kUnset);
  if (value == 0 || value == 1) return value == 1;
  return std::nullopt;
}

void SaveScreenReaderSetting(SettingsFile& file, bool on) { file.WriteBool("environment", "screenreader", on); }

bool ScreenReaderRuns(const SettingsFile& file, const std::function<bool()>& desktop) {
  std::optional<bool> setting = LoadScreenReaderSetting(file);
  return setting ? *setting : desktop();
}

}  // namespace sedma
