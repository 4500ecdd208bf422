// The stop signals on POSIX: sigaction handlers that write to a self-pipe.
#include "device/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace sedma {

const int kStopInterrupt = SIGINT;
const int kStopTerminate = SIGTERM;
const int kStopHangUp = SIGHUP;
const int kStopBrokenPipe = SIGPIPE;
const std::vector<int> kTerminalStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
const std::vector<int> kWindowStopSignals = {SIGTERM, SIGHUP, SIGINT};

namespace {

constexpr int kMostSignals = 8;

int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gFirstSignal = 0;
struct sigaction gPrevious[kMostSignals];

extern "C" void OnStopSignal(int signalNumber) {
  int savedErrno = errno;
  if (gFirstSignal == 0) gFirstSignal = signalNumber;
  char byte = 1;
  // The pipe is non-blocking: once it is full, the waits wake anyway.
  [[maybe_unused]] auto written = ::write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(const std::vector<int>& stopAt) : signals_(stopAt) {
  if (signals_.size() > kMostSignals) throw std::invalid_argument("too many stop signals");
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  gFirstSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Writes to the terminal go on after a signal; poll() still wakes with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    ::sigaction(signals_[i], &action, &gPrevious[i]);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    ::sigaction(signals_[i], &gPrevious[i], nullptr);
  }
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

WaitHandle StopSignals::WakeFd() const { return gPipe[0]; }

int StopSignals::Received() const { return gFirstSignal; }

}  // namespace sedma
