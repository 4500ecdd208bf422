#include "console/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

namespace sedma {
namespace {

// SIGPIPE too: a closed output (sedma-console | head) must not end the game
// before ram.dat is written.
constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gFirstSignal = 0;
struct sigaction gPrevious[kStopSignals.size()];

extern "C" void OnStopSignal(int signalNumber) {
  int savedErrno = errno;
  if (gFirstSignal == 0) gFirstSignal = signalNumber;
  char byte = 1;
  // The pipe is non-blocking: once it is full, the waits wake anyway.
  [[maybe_unused]] auto written = ::write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  gFirstSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Writes to the terminal go on after a signal; poll() still wakes with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], &action, &gPrevious[i]);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], &gPrevious[i], nullptr);
  }
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

int StopSignals::WakeFd() const { return gPipe[0]; }

int StopSignals::Received() const { return gFirstSignal; }

}  // namespace sedma
