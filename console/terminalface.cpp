#include "console/terminalface.h"

#include "device/devicesession.h"
#include "device/stopsignals.h"
#include "locale/viewtexts.h"
#include "program/sedma.h"
#include "runtime/runtime.h"

namespace sedma {
namespace {

DeviceSession::HistoryKey HistoryKeyOf(int code) {
  if (code == kHistoryBackKey) return DeviceSession::HistoryKey::Previous;
  if (code == kHistoryForwardKey) return DeviceSession::HistoryKey::Next;
  return DeviceSession::HistoryKey::Last;
}

}  // namespace

TerminalFace::TerminalFace(WaitHandle input, std::ostream& out, std::string lineEnd, const StopSignals& stops,
                           EventLoop& loop, DeviceSession& session)
    : input_(input),
      teletype_(out, std::move(lineEnd)),
      stops_(stops),
      loop_(loop),
      session_(session),
      waiter_(stops, &loop) {
  loop_.WatchInput(input_.Watched(), [this] { ReadWaitingInput(); });
  waiter_.WatchKeys(input_.Watched());
  loop_.WatchInput(stops_.WakeFd(), [this] { stops_.ThrowIfStopped(); });
  session_.SetFace(this);
  session_.SetWaiter(&waiter_);
}

TerminalFace::~TerminalFace() {
  session_.SetWaiter(nullptr);
  session_.SetFace(nullptr);
  loop_.UnwatchInput(stops_.WakeFd());
  loop_.UnwatchInput(input_.Watched());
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
  if (inputEnded_) return;
  TerminalInput::Waiting waiting = input_.ReadWaiting();
  PutKeys(waiting.keys);
  if (!waiting.bytes.empty()) PutKeys(decoder_.Feed(waiting.bytes, KeyClock::now()));
  if (waiting.ended) {
    // End of a pipe, or a terminal that has gone away.
    inputEnded_ = true;
    loop_.UnwatchInput(input_.Watched());
    waiter_.WatchKeys(kNoWaitHandle);
    PutKeys(decoder_.Finish());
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
