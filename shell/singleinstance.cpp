// The lock and the socket that keep one window per settings file.
#include "shell/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "shell/endprocess.h"

namespace sedma {
namespace {

constexpr int kConnectAttempts = 30;
constexpr int kAttemptMs = 100;
constexpr int kLockAttempts = 20;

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
  first_ = TakeLock(QFile::encodeName(base + QStringLiteral(".lock")));
  if (first_ && lockFd_ >= 0) endTask_ = AddEndTask([this] { RemoveMarks(); });
}

bool SingleInstance::TakeLock(const QByteArray& lockPath) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) return true;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return false;
    // The copy before may have removed the file between our open and our
    // lock: a lock on a file that has no name keeps nobody out.
    struct stat locked, named;
    if (::fstat(lockFd_, &locked) == 0 && ::stat(lockPath.constData(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      lockPath_ = lockPath;
      return true;
    }
    ::close(lockFd_);
    lockFd_ = -1;
  }
  return true;
}

void SingleInstance::RemoveMarks() {
  // Both names go while the lock is held: a copy that starts meanwhile finds
  // the lock taken or, once it is free, makes its files anew.
  // No Qt here: this runs at exit() too, when Qt may be going.
  if (listening_) ::unlink(socketFile_.constData());
  listening_ = false;
  if (!lockPath_.isEmpty()) ::unlink(lockPath_.constData());
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
  lockFd_ = -1;
}

SingleInstance::~SingleInstance() {
  if (endTask_ != 0) RemoveEndTask(endTask_);
  if (first_) {
    if (server_) server_->close();
    RemoveMarks();
  } else if (lockFd_ >= 0) {
    ::close(lockFd_);
  }
}

void SingleInstance::ListenForLaterCopies(std::function<void()> show) {
  if (!first_ || lockFd_ < 0) return;
  show_ = std::move(show);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, the socket of a killed copy is ours to replace.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return;
  socketFile_ = QFile::encodeName(server_->fullServerName());
  listening_ = true;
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
