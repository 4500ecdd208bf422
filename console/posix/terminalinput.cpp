// The terminal face's keyboard on POSIX: the input descriptor polled and read
// as long as bytes wait.
#include "console/terminalinput.h"

#include <poll.h>
#include <unistd.h>

namespace sedma {
namespace {

constexpr int kMostReadsPerPoll = 64;

}  // namespace

struct TerminalInput::State {
  int fd;
};

TerminalInput::TerminalInput(WaitHandle input) : state_(std::make_unique<State>(State{static_cast<int>(input)})) {}

TerminalInput::~TerminalInput() = default;

WaitHandle TerminalInput::Watched() const { return state_->fd; }

TerminalInput::Waiting TerminalInput::ReadWaiting() {
  Waiting waiting;
  char bytes[256];
  // All that is waiting now, so that the end of a pipe is seen with its last
  // bytes.
  for (int reads = 0; reads < kMostReadsPerPoll; ++reads) {
    pollfd input{state_->fd, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) break;
    ssize_t got = ::read(state_->fd, bytes, sizeof bytes);
    if (got < 0) break;  // interrupted: the loop comes back
    if (got == 0) {
      // End of a pipe, or a terminal that has gone away.
      waiting.ended = true;
      break;
    }
    waiting.bytes.append(bytes, static_cast<std::size_t>(got));
  }
  return waiting;
}

WaitHandle StandardInput() { return STDIN_FILENO; }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

void UseStandardStreamsAsBytes() {}

}  // namespace sedma
