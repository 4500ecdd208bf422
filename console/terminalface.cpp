#include "console/terminalface.h"

#include <poll.h>
#include <unistd.h>

#include "device/devicesession.h"
#include "device/stopsignals.h"
#include "locale/viewtexts.h"
#include "program/sedma.h"
#include "runtime/runtime.h"

namespace sedma {
namespace {

constexpr int kMostReadsPerPoll = 64;

DeviceSession::HistoryKey HistoryKeyOf(int code) {
  if (code == kHistoryBackKey) return DeviceSession::HistoryKey::Previous;
  if (code == kHistoryForwardKey) return DeviceSession::HistoryKey::Next;
  return DeviceSession::HistoryKey::Last;
}

}  // namespace

TerminalFace::TerminalFace(int inputFd, std::ostream& out, std::string lineEnd, const StopSignals& stops,
                           EventLoop& loop, DeviceSession& session)
    : inputFd_(inputFd),
      teletype_(out, std::move(lineEnd)),
      stops_(stops),
      loop_(loop),
      session_(session),
      waiter_(stops, &loop) {
  loop_.WatchInput(inputFd_, [this] { ReadWaitingInput(); });
  waiter_.WatchKeys(inputFd_);
  loop_.WatchInput(stops_.WakeFd(), [this] { stops_.ThrowIfStopped(); });
  session_.SetFace(this);
  session_.SetWaiter(&waiter_);
}

TerminalFace::~TerminalFace() {
  session_.SetWaiter(nullptr);
  session_.SetFace(nullptr);
  loop_.UnwatchInput(stops_.WakeFd());
  loop_.UnwatchInput(inputFd_);
}

void TerminalFace::PutKeys(const KeyCodes& keys) {
  for (int code : keys) {
    if (IsDeviceKey(code)) {
      session_.KeyTyped(static_cast<unsigned char>(code), ComesWithCtrl(code));
    } else {
      // The history's keys are the terminal's: the game never sees them.
      session_.SayFromHistory(HistoryKeyOf(code));
    }
  }
}

void TerminalFace::Printed(int /*mode*/, const std::string& text) {
  if (text == HelpListEnd()) helpListEnded_ = true;
}

void TerminalFace::AddOwnHelpLine() {
  helpListEnded_ = false;
  const std::string line = GetViewText(ViewText::HistoryKeysHelp, session_.LanguageBase());
  teletype_.Piece(line);
  teletype_.NewLine();
  teletype_.Flush();
  // Heard as the game's lines are, and silenced as they are.
  if (!session_.runtime().SilentUntilKeyPoll) session_.SpeakAndWait(line);
}

void TerminalFace::ReadWaitingInput() {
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
      waiter_.WatchKeys(-1);
      PutKeys(decoder_.Finish());
      return;
    }
    PutKeys(decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)), KeyClock::now()));
  }
}

void TerminalFace::SettleHeldBytes() {
  PutKeys(decoder_.Tick(KeyClock::now()));
  // While the start of a sequence is held, waits wake in time to settle it.
  if (decoder_.Holding()) {
    loop_.SetWaitLimit(kEscapeWait);
  } else {
    loop_.SetWaitLimit(std::nullopt);
  }
}

void TerminalFace::BeforeWait(const DeviceWait& wait) {
  // After the list's last line: at once when it was silenced, after it was
  // said otherwise (see AfterWait).
  if (helpListEnded_ && wait.kind != DeviceWait::Kind::Speech) AddOwnHelpLine();
  // What was printed is on the terminal before the device speaks or waits.
  teletype_.Flush();
  if (wait.kind == DeviceWait::Kind::Messages) stops_.ThrowIfStopped();
}

void TerminalFace::AfterWait(const DeviceWait& wait) {
  if (helpListEnded_ && wait.kind == DeviceWait::Kind::Speech) AddOwnHelpLine();
  SettleHeldBytes();
  if (wait.kind == DeviceWait::Kind::Messages && inputEnded_ && session_.runtime().KeyBuffer.empty()) {
    throw InputEnded();
  }
}

}  // namespace sedma
