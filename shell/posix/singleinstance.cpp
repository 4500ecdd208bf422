// The lock and the socket that keep one window per settings file: the lock is
// the kernel's (flock), so a copy that was killed leaves nothing that blocks
// the next start, and every other way out removes both files.
#include "shell/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include "device/endprocess.h"

namespace sedma {
namespace {

constexpr int kConnectAttempts = 30;
constexpr int kAttemptMs = 100;
constexpr int kLockAttempts = 20;

// The socket's address; false when the path does not fit one.
bool SocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return true;
}

// How long a later copy's token may take to arrive once it has connected (it
// writes and closes straight away).
constexpr int kTokenWaitMs = 200;

// A later copy's activation token as the first copy takes it: what fd holds
// until its end, if it is one; empty otherwise.
std::string ReadActivationToken(int fd) {
  std::string text;
  char buffer[64];
  while (text.size() <= kLongestActivationToken) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kTokenWaitMs) <= 0) break;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return ActivationTokenOf(text);
}

}  // namespace

struct SingleInstance::Marks {
  // Opens and locks the lock file; false when another copy holds it.
  bool TakeLock(const QByteArray& lockPath);
  // In the first copy: the socket and the lock file go, then the lock.
  void Remove();

  QByteArray lockPath;
  QByteArray socketFile;
  bool listening = false;
  int endTask = 0;
  int lockFd = -1;
  QString socketPath;
  // A plain Unix socket, not Qt's network module: that module and the
  // libraries it pulls in would cost every start a millisecond and a megabyte.
  int serverFd = -1;
  QSocketNotifier* notifier = nullptr;
};

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent)
    : QObject(parent), marks_(std::make_unique<Marks>()) {
  // The runtime folder is private to the player and emptied at log-out; the
  // settings file's path names the copy.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return;
  QString base = QDir(folder).filePath(QStringLiteral("sedma-") + QString::fromStdString(InstanceKey(settingsFile)));
  marks_->socketPath = base + QStringLiteral(".socket");
  first_ = marks_->TakeLock(QFile::encodeName(base + QStringLiteral(".lock")));
  if (first_ && marks_->lockFd >= 0) marks_->endTask = AddEndTask([marks = marks_.get()] { marks->Remove(); });
}

bool SingleInstance::Marks::TakeLock(const QByteArray& path) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return true;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) return false;
    // The copy before may have removed the file between our open and our
    // lock: a lock on a file that has no name keeps nobody out.
    struct stat locked, named;
    if (::fstat(lockFd, &locked) == 0 && ::stat(path.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      lockPath = path;
      return true;
    }
    ::close(lockFd);
    lockFd = -1;
  }
  return true;
}

void SingleInstance::Marks::Remove() {
  // Both names go while the lock is held: a copy that starts meanwhile finds
  // the lock taken or, once it is free, makes its files anew.
  // No Qt here: this runs at exit() too, when Qt may be going.
  if (listening) ::unlink(socketFile.constData());
  listening = false;
  if (!lockPath.isEmpty()) ::unlink(lockPath.constData());
  if (lockFd >= 0) ::close(lockFd);  // releases the lock
  lockFd = -1;
}

SingleInstance::~SingleInstance() {
  if (marks_->endTask != 0) RemoveEndTask(marks_->endTask);
  if (first_) {
    if (marks_->serverFd >= 0) ::close(marks_->serverFd);
    marks_->Remove();
  } else if (marks_->lockFd >= 0) {
    ::close(marks_->lockFd);
  }
}

void SingleInstance::ListenForLaterCopies(std::function<void(const std::string&)> show) {
  if (!first_ || marks_->lockFd < 0) return;
  show_ = std::move(show);
  sockaddr_un address;
  if (!SocketAddress(marks_->socketPath, address)) return;
  int& serverFd = marks_->serverFd;
  serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (serverFd < 0) return;
  // Holding the lock, the socket of a killed copy is ours to replace. Only
  // the player may connect.
  ::unlink(address.sun_path);
  const mode_t mask = ::umask(0077);
  const bool bound = ::bind(serverFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(serverFd, 8) != 0) {
    ::close(serverFd);
    serverFd = -1;
    return;
  }
  marks_->socketFile = address.sun_path;
  marks_->listening = true;
  marks_->notifier = new QSocketNotifier(serverFd, QSocketNotifier::Read, this);
  connect(marks_->notifier, &QSocketNotifier::activated, this, [this] {
    int later = -1;
    while ((later = ::accept4(marks_->serverFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
      const std::string token = ReadActivationToken(later);
      ::close(later);
      if (show_) show_(token);
    }
  });
}

bool SingleInstance::AskFirstToShow() const {
  if (first_) return false;
  sockaddr_un address;
  if (!SocketAddress(marks_->socketPath, address)) return false;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (connected) {
      const std::string token = ActivationTokenOf(qgetenv("XDG_ACTIVATION_TOKEN").toStdString());
      // The first copy reads to the end; nothing written is still an answer.
      [[maybe_unused]] const ssize_t written = ::send(fd, token.data(), token.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
    if (connected) return true;
    // The first copy holds the lock but may not listen yet.
    QThread::msleep(kAttemptMs);
  }
  return false;
}

}  // namespace sedma
