// The lock and the socket that keep one window per settings file.
#include "shell/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace sedma {
namespace {

constexpr int kConnectAttempts = 30;
constexpr int kAttemptMs = 100;

}  // namespace

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent) : QObject(parent) {
  // The runtime folder is private to the player and emptied at log-out; the
  // settings file's path names the copy (a socket path is short, so hashed).
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return;
  QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(settingsFile), QCryptographicHash::Sha1)
                       .toHex()
                       .left(16);
  QString base = QDir(folder).filePath(QStringLiteral("sedma-") + QString::fromLatin1(key));
  socketPath_ = base + QStringLiteral(".socket");
  QByteArray lockPath = QFile::encodeName(base + QStringLiteral(".lock"));
  lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) first_ = false;
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

void SingleInstance::ListenForLaterCopies(std::function<void()> show) {
  if (!first_ || lockFd_ < 0) return;
  show_ = std::move(show);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, the socket of a killed copy is ours to replace.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* later = server_->nextPendingConnection()) {
      later->disconnectFromServer();
      later->deleteLater();
      if (show_) show_();
    }
  });
}

bool SingleInstance::AskFirstToShow() const {
  if (first_) return false;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(kAttemptMs)) {
      socket.disconnectFromServer();
      return true;
    }
    // The first copy holds the lock but may not listen yet.
    QThread::msleep(kAttemptMs);
  }
  return false;
}

}  // namespace sedma
