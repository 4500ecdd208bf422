#include "console/terminalhost.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/stopsignals.h"
#include "runtime/runtime.h"
#include "runtime/systemclock.h"

namespace sedma {
namespace {

// A paste or a held key should not keep one poll reading for ever.
constexpr int kMostReadsPerPoll = 64;

}  // namespace

void TerminalHost::ThrowIfStopped() const {
  if (int signalNumber = stops_.Received()) throw StoppedBySignal(signalNumber);
}

void TerminalHost::PutKeys(const KeyCodes& keys) {
  // One slot: a key that comes before the previous one is taken replaces it.
  for (unsigned char code : keys) {
    if (runtime_ != nullptr) runtime_->KeyBuffer = std::string(1, static_cast<char>(code));
  }
}

void TerminalHost::ReadWaitingInput() {
  char bytes[256];
  for (int reads = 0; reads < kMostReadsPerPoll && !inputEnded_; ++reads) {
    pollfd input{inputFd_, POLLIN, 0};
    int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) {
      ThrowIfStopped();
      continue;
    }
    if (ready <= 0) return;
    ssize_t got = ::read(inputFd_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) {
      ThrowIfStopped();
      continue;
    }
    if (got <= 0) {
      // End of a pipe, or a terminal that has gone away.
      inputEnded_ = true;
      PutKeys(decoder_.Finish());
      return;
    }
    PutKeys(decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)), KeyClock::now()));
  }
}

void TerminalHost::HandleInput() {
  teletype_.Flush();
  ThrowIfStopped();
  ReadWaitingInput();
  PutKeys(decoder_.Tick(KeyClock::now()));
}

void TerminalHost::ProcessMessages() {
  HandleInput();
  if (inputEnded_ && runtime_ != nullptr && runtime_->KeyBuffer.empty()) throw InputEnded();
}

void TerminalHost::Pause(std::chrono::milliseconds length) {
  teletype_.Flush();
  auto deadline = std::chrono::steady_clock::now() + length;
  for (;;) {
    ThrowIfStopped();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // The stop pipe is the only thing watched: a wake-up before the deadline is
    // a signal, or an interruption that the loop sleeps on after.
    pollfd stop{stops_.WakeFd(), POLLIN, 0};
    ::poll(&stop, 1, static_cast<int>(left.count()));
  }
}

TimeOfDay TerminalHost::LocalTime() { return SystemLocalTime(); }

std::uint32_t TerminalHost::CounterSeed() { return SystemCounterSeed(); }

}  // namespace sedma
