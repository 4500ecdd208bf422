#include "console/terminalhost.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/stopsignals.h"
#include "runtime/runtime.h"
#include "runtime/systemclock.h"

namespace sedma {
namespace {

constexpr int kMostReadsPerPoll = 64;

}  // namespace

TerminalHost::TerminalHost(int inputFd, std::ostream& out, std::string lineEnd,
                           const StopSignals& stops, EventLoop& loop)
    : inputFd_(inputFd), teletype_(out, std::move(lineEnd)), stops_(stops), loop_(loop) {
  loop_.WatchInput(inputFd_, [this] { ReadWaitingInput(); });
  loop_.WatchInput(stops_.WakeFd(), [this] { ThrowIfStopped(); });
}

void TerminalHost::ThrowIfStopped() const {
  if (int signalNumber = stops_.Received()) throw StoppedBySignal(signalNumber);
}

void TerminalHost::PutKeys(const KeyCodes& keys) {
  for (unsigned char code : keys) {
    if (onKeyPress_) onKeyPress_();
    // One slot: a key that comes before the previous one is taken replaces it.
    if (runtime_ != nullptr) runtime_->KeyBuffer = std::string(1, static_cast<char>(code));
  }
}

void TerminalHost::ReadWaitingInput() {
  char bytes[256];
  // All that is waiting now, so that the end of a pipe is seen with its last
  // bytes; a bound keeps a paste from holding up one poll for ever.
  for (int reads = 0; reads < kMostReadsPerPoll && !inputEnded_; ++reads) {
    pollfd input{inputFd_, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) return;
    ssize_t got = ::read(inputFd_, bytes, sizeof bytes);
    if (got < 0) return;  // interrupted: the loop comes back
    if (got == 0) {
      // End of a pipe, or a terminal that has gone away.
      inputEnded_ = true;
      loop_.UnwatchInput(inputFd_);
      PutKeys(decoder_.Finish());
      return;
    }
    PutKeys(decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)), KeyClock::now()));
  }
}

void TerminalHost::SettleHeldBytes() {
  PutKeys(decoder_.Tick(KeyClock::now()));
  // While the start of a sequence is held, waits wake in time to settle it.
  if (decoder_.Holding()) {
    loop_.SetWaitLimit(kEscapeWait);
  } else {
    loop_.SetWaitLimit(std::nullopt);
  }
}

void TerminalHost::ProcessMessages() {
  teletype_.Flush();
  ThrowIfStopped();
  loop_.ProcessMessages();
  SettleHeldBytes();
  if (inputEnded_ && runtime_ != nullptr && runtime_->KeyBuffer.empty()) throw InputEnded();
}

void TerminalHost::SpeakAndWait(const std::string& text) {
  teletype_.Flush();
  if (speakAndWait_) {
    speakAndWait_(text);
  } else {
    loop_.ProcessMessages();
  }
  SettleHeldBytes();
}

void TerminalHost::Beep() {
  teletype_.Flush();
  if (beep_) beep_();
}

void TerminalHost::Click(std::int64_t number) {
  teletype_.Flush();
  if (click_) {
    click_(number);
  } else {
    // The length of a click, in silence, so that the key poll paces itself.
    Pause(std::chrono::milliseconds(50));
  }
}

void TerminalHost::ResetToneDefaults() {
  if (resetToneDefaults_) resetToneDefaults_();
}

void TerminalHost::Pause(std::chrono::milliseconds length) {
  teletype_.Flush();
  auto deadline = std::chrono::steady_clock::now() + length;
  for (;;) {
    ThrowIfStopped();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Only the stop pipe is watched: keys wait for the next poll, as they do
    // during any blocking pause of the device.
    pollfd stop{stops_.WakeFd(), POLLIN, 0};
    ::poll(&stop, 1, static_cast<int>(left.count()));
  }
}

TimeOfDay TerminalHost::LocalTime() { return SystemLocalTime(); }

std::uint32_t TerminalHost::CounterSeed() { return SystemCounterSeed(); }

}  // namespace sedma
