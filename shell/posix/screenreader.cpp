// The desktop's screen reader on Linux: the accessibility bus, asked over the
// session bus.
#include "shell/screenreader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace sedma {

// The call in flight, and the receiver of the bus's later words (a bus signal
// reaches only a slot).
class DesktopScreenReaderQuestion::Asking : public QObject {
  Q_OBJECT

 public:
  Asking(DesktopScreenReaderQuestion& question, const QDBusPendingCall& call)
      : question_(question), call_(call), watcher_(call) {}

  QDBusPendingCall& Call() { return call_; }
  QDBusPendingCallWatcher& Watcher() { return watcher_; }

 private slots:
  void StatusChanged(const QString& interface, const QVariantMap& changed, const QStringList& /*invalidated*/) {
    const QString property = QStringLiteral("ScreenReaderEnabled");
    if (interface != QStringLiteral("org.a11y.Status") || !changed.contains(property)) return;
    // The first answer still comes from the question, which asked first.
    if (!question_.answered_) return;
    question_.Deliver(changed.value(property).toBool());
  }

 private:
  DesktopScreenReaderQuestion& question_;
  QDBusPendingCall call_;
  QDBusPendingCallWatcher watcher_;
};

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
  asking_ = std::make_unique<Asking>(*this, bus.asyncCall(get, kTimeoutMs));
  QObject::connect(&asking_->Watcher(), &QDBusPendingCallWatcher::finished, [this] { Settle(); });
  // Only the bus launcher's own word counts: the service name binds the
  // signal to its owner.
  bus.connect(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), asking_.get(),
              SLOT(StatusChanged(QString, QVariantMap, QStringList)));
}

DesktopScreenReaderQuestion::~DesktopScreenReaderQuestion() = default;

void DesktopScreenReaderQuestion::Settle() {
  if (answered_) return;
  asking_->Call().waitForFinished();
  QDBusPendingReply<QDBusVariant> reply = asking_->Call();
  Deliver(reply.isValid() && reply.value().variant().toBool());
}

}  // namespace sedma

#include "screenreader.moc"
