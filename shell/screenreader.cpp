// The screen reader's presence: the player's setting first, then the
// desktop's accessibility bus, asked over the session bus.
#include "shell/screenreader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace sedma {

DesktopScreenReaderQuestion::DesktopScreenReaderQuestion(std::function<void(bool)> onAnswer)
    : onAnswer_(std::move(onAnswer)) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    Deliver(false);
    return;
  }
  QDBusMessage get =
      QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
  // A bus that hangs must not hold the player back for long.
  constexpr int kTimeoutMs = 500;
  call_ = bus.asyncCall(get, kTimeoutMs);
  watcher_ = std::make_unique<QDBusPendingCallWatcher>(*call_);
  QObject::connect(watcher_.get(), &QDBusPendingCallWatcher::finished, [this] { Settle(); });
  // Only the bus launcher's own word counts: the service name binds the
  // signal to its owner.
  bus.connect(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
              SLOT(StatusChanged(QString, QVariantMap, QStringList)));
}

void DesktopScreenReaderQuestion::StatusChanged(const QString& interface, const QVariantMap& changed,
                                                const QStringList& /*invalidated*/) {
  const QString property = QStringLiteral("ScreenReaderEnabled");
  if (interface != QStringLiteral("org.a11y.Status") || !changed.contains(property)) return;
  // The first answer still comes from the question, which asked first.
  if (!answered_) return;
  Deliver(changed.value(property).toBool());
}

DesktopScreenReaderQuestion::~DesktopScreenReaderQuestion() = default;

void DesktopScreenReaderQuestion::Settle() {
  if (answered_) return;
  call_->waitForFinished();
  QDBusPendingReply<QDBusVariant> reply = *call_;
  Deliver(reply.isValid() && reply.value().variant().toBool());
}

void DesktopScreenReaderQuestion::Deliver(bool on) {
  answered_ = true;
  onAnswer_(on);
}

std::optional<bool> LoadScreenReaderSetting(const SettingsFile& file) {
  constexpr int kUnset = -1;
  int value = file.ReadInt("environment", "screenreader", kUnset);
  if (value == 0 || value == 1) return value == 1;
  return std::nullopt;
}

void SaveScreenReaderSetting(SettingsFile& file, bool on) { file.WriteBool("environment", "screenreader", on); }

}  // namespace sedma
