// Key-at-a-time mode on POSIX: termios without ICANON and ECHO, put back for
// Ctrl+Z and taken again at the resume.
#include "console/terminalmode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sedma {
namespace {

// The handlers of Ctrl+Z and of the resume need these; tcsetattr and sigaction
// may be called from a handler.
int gFd = -1;
termios gFound{};
termios gGame{};
struct sigaction gPreviousStop {};
struct sigaction gPreviousResume {};

void InstallStopHandler();

extern "C" void OnStop(int) {
  int savedErrno = errno;
  ::tcsetattr(gFd, TCSANOW, &gFound);
  // Stop for real: the signal is blocked inside this handler and is taken with
  // the default action as soon as the handler returns.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
  ::raise(SIGTSTP);
  errno = savedErrno;
}

extern "C" void OnResume(int) {
  int savedErrno = errno;
  ::tcsetattr(gFd, TCSANOW, &gGame);
  InstallStopHandler();
  errno = savedErrno;
}

void InstallStopHandler() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &action, nullptr);
}

}  // namespace

TerminalMode::TerminalMode(int fd) {
  if (!::isatty(fd) || ::tcgetattr(fd, &gFound) != 0) return;
  gFd = fd;
  gGame = gFound;
  gGame.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  gGame.c_cc[VMIN] = 1;
  gGame.c_cc[VTIME] = 0;

  ::sigaction(SIGTSTP, nullptr, &gPreviousStop);
  struct sigaction resume {};
  resume.sa_handler = OnResume;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &resume, &gPreviousResume);
  InstallStopHandler();

  if (::tcsetattr(fd, TCSANOW, &gGame) == 0) changed_ = true;
}

void TerminalMode::Restore() {
  if (gFd < 0) return;
  ::sigaction(SIGTSTP, &gPreviousStop, nullptr);
  ::sigaction(SIGCONT, &gPreviousResume, nullptr);
  // Let what was written reach the screen before the mode changes back.
  ::tcsetattr(gFd, TCSADRAIN, &gFound);
  gFd = -1;
  changed_ = false;
}

}  // namespace sedma
