#pragma once
// One window for each settings file: the first copy marks itself as running
// for that file and listens for later starts; a later start asks the first to
// come to the front and ends. A copy that was killed leaves nothing that
// blocks the next start. The marks are the platform's (shell/posix: a lock and
// a socket in the runtime folder; shell/windows: a named mutex and a pipe).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

namespace sedma {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Takes the lock for the settings file when no other copy holds it.
  explicit SingleInstance(const std::string& settingsFile, QObject* parent = nullptr);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when no other copy runs for this settings file. Where no mark can be
  // made (no runtime folder, no right to the mutex's name), every copy is
  // first: the player is never locked out.
  bool First() const { return first_; }
  // In the first copy: listens for later copies; show brings the window up,
  // with the later copy's activation token (empty when it had none).
  void ListenForLaterCopies(std::function<void(const std::string& activationToken)> show);
  // In a later copy: asks the first to come to the front, handing it what
  // the desktop needs for that: on Linux the activation token this start was
  // given (XDG_ACTIVATION_TOKEN: a Wayland compositor raises a window only
  // for a token of a recent input), on Windows the right to take the
  // foreground. False when it did not answer within a few seconds (it may be
  // still starting or stuck).
  bool AskFirstToShow() const;

 private:
  // What marks this copy as running and carries a later copy's word, as the
  // platform keeps them.
  struct Marks;

  bool first_ = true;
  std::unique_ptr<Marks> marks_;
  std::function<void(const std::string&)> show_;
};

// The name both sides derive from the settings file's path: short, and the
// same for every copy that uses that file.
std::string InstanceKey(const std::string& settingsFile);
// An activation token as the desktop hands it over: printable ASCII, at most
// a few hundred characters. ActivationTokenOf gives the text when it is one,
// empty otherwise.
constexpr std::size_t kLongestActivationToken = 255;
std::string ActivationTokenOf(const std::string& text);

}  // namespace sedma
