// The lock and the socket that keep one window per settings file.
#include "shell/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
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

// An activation token as the desktop hands it over: printable ASCII, at most
// a few hundred characters; anything else is no token.
constexpr std::size_t kLongestToken = 255;

// How long a later copy's token may take to arrive once it has connected (it
// writes and closes straight away).
constexpr int kTokenWaitMs = 200;

}  // namespace

std::string ActivationTokenOf(const std::string& text) {
  if (text.empty() || text.size() > kLongestToken) return {};
  for (char c : text) {
    if (c < 0x21 || c > 0x7e) return {};
  }
  return text;
}

std::string ReadActivationToken(int fd) {
  std::string text;
  char buffer[64];
  while (text.size() <= kLongestToken) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, kTokenWaitMs) <= 0) break;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return ActivationTokenOf(text);
}

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent) : QObject(parent) {
  // The runtime folder is private to the player and emptied at log-out; the
  // settings file's path names the copy (a socket path is short, so hashed).
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return;
  QByteArray key =
      QCryptographicHash::hash(QByteArray::fromStdString(settingsFile), QCryptographicHash::Sha1).toHex().left(16);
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
    if (::fstat(lockFd_, &locked) == 0 && ::stat(lockPath.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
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
    if (serverFd_ >= 0) ::close(serverFd_);
    RemoveMarks();
  } else if (lockFd_ >= 0) {
    ::close(lockFd_);
  }
}

void SingleInstance::ListenForLaterCopies(std::function<void(const std::string&)> show) {
  if (!first_ || lockFd_ < 0) return;
  show_ = std::move(show);
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return;
  serverFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (serverFd_ < 0) return;
  // Holding the lock, the socket of a killed copy is ours to replace. Only
  // the player may connect.
  ::unlink(address.sun_path);
  const mode_t mask = ::umask(0077);
  const bool bound = ::bind(serverFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(serverFd_, 8) != 0) {
    ::close(serverFd_);
    serverFd_ = -1;
    return;
  }
  socketFile_ = address.sun_path;
  listening_ = true;
  notifier_ = new QSocketNotifier(serverFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    int later = -1;
    while ((later = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
      const std::string token = ReadActivationToken(later);
      ::close(later);
      if (show_) show_(token);
    }
  });
}

bool SingleInstance::AskFirstToShow() const {
  if (first_) return false;
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return false;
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
