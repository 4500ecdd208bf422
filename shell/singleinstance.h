#pragma once
// One window for each settings file: the first copy holds a lock in the
// player's runtime folder and listens on a socket beside it; a later start asks
// the first to come to the front and ends. The lock is the kernel's (flock), so
// a copy that was killed leaves nothing that blocks the next start, and every
// other way out removes both files.
#include <functional>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace sedma {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Takes the lock for the settings file when no other copy holds it.
  explicit SingleInstance(const std::string& settingsFile, QObject* parent = nullptr);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when no other copy runs for this settings file. Without a runtime
  // folder to lock in, every copy is first: the player is never locked out.
  bool First() const { return first_; }
  // In the first copy: listens for later copies; show brings the window up,
  // with the later copy's activation token (empty when it had none).
  void ListenForLaterCopies(std::function<void(const std::string& activationToken)> show);
  // In a later copy: asks the first to come to the front, handing it the
  // activation token the desktop gave this start (XDG_ACTIVATION_TOKEN): a
  // Wayland compositor raises a window only for a token of a recent input.
  // False when it did not answer within a few seconds (it may be still
  // starting or stuck).
  bool AskFirstToShow() const;

 private:
  // Opens and locks the lock file; false when another copy holds it.
  bool TakeLock(const QByteArray& lockPath);
  // In the first copy: the socket and the lock file go, then the lock.
  void RemoveMarks();

  bool first_ = true;
  QByteArray lockPath_;
  QByteArray socketFile_;
  bool listening_ = false;
  int endTask_ = 0;
  int lockFd_ = -1;
  QString socketPath_;
  // A plain Unix socket, not Qt's network module: that module and the
  // libraries it pulls in would cost every start a millisecond and a megabyte.
  int serverFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void(const std::string&)> show_;
};

// A later copy's activation token as the first copy takes it: what fd holds
// until its end, if it is one; empty otherwise. ActivationTokenOf checks a text.
std::string ReadActivationToken(int fd);
std::string ActivationTokenOf(const std::string& text);

}  // namespace sedma
