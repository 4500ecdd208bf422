// The terminal face's keyboard on Windows. The console's input handle is
// waited on as it is and read as key records; a pipe or a file cannot be
// waited on, so a thread reads it and sets an event while bytes wait.
#include "console/terminalinput.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "console/consolekeys.h"
#include "runtime/windows/nativehandle.h"

namespace sedma {
namespace {

constexpr DWORD kRecordsPerRead = 64;
constexpr int kMostReadsPerPoll = 64;

// What the reading thread of a pipe hands over. Shared with the thread, which
// may outlive the input while it waits in a read nothing can end.
struct PipeBytes {
  std::mutex mutex;
  std::string bytes;
  bool ended = false;
  HANDLE ready = nullptr;  // manual reset: set while bytes or the end wait
};

void ReadPipe(HANDLE input, std::shared_ptr<PipeBytes> pipe) {
  char buffer[256];
  for (;;) {
    DWORD got = 0;
    const bool read = ::ReadFile(input, buffer, sizeof buffer, &got, nullptr) != 0;
    std::lock_guard<std::mutex> lock(pipe->mutex);
    if (!read || got == 0) {
      // The end of a file, or a pipe whose writer has gone.
      pipe->ended = true;
      ::SetEvent(pipe->ready);
      return;
    }
    pipe->bytes.append(buffer, got);
    ::SetEvent(pipe->ready);
  }
}

ConsoleKeyRecord RecordOf(const KEY_EVENT_RECORD& key) {
  ConsoleKeyRecord record;
  record.keyDown = key.bKeyDown != 0;
  record.repeatCount = key.wRepeatCount;
  record.virtualKey = key.wVirtualKeyCode;
  record.character = static_cast<char16_t>(key.uChar.UnicodeChar);
  record.controlKeys = key.dwControlKeyState;
  return record;
}

}  // namespace

struct TerminalInput::State {
  HANDLE input = nullptr;
  bool console = false;
  std::shared_ptr<PipeBytes> pipe;
};

TerminalInput::TerminalInput(WaitHandle input) : state_(std::make_unique<State>()) {
  state_->input = NativeHandle(input);
  DWORD mode = 0;
  state_->console = ::GetConsoleMode(state_->input, &mode) != 0;
  if (state_->console) return;
  state_->pipe = std::make_shared<PipeBytes>();
  state_->pipe->ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread(ReadPipe, state_->input, state_->pipe).detach();
}

TerminalInput::~TerminalInput() = default;

WaitHandle TerminalInput::Watched() const {
  return state_->console ? ToWaitHandle(state_->input) : ToWaitHandle(state_->pipe->ready);
}

TerminalInput::Waiting TerminalInput::ReadWaiting() {
  Waiting waiting;
  if (!state_->console) {
    std::lock_guard<std::mutex> lock(state_->pipe->mutex);
    waiting.bytes.swap(state_->pipe->bytes);
    waiting.ended = state_->pipe->ended;
    // The end stays ready, as a pipe's end does on POSIX.
    if (!waiting.ended) ::ResetEvent(state_->pipe->ready);
    return waiting;
  }
  INPUT_RECORD records[kRecordsPerRead];
  for (int reads = 0; reads < kMostReadsPerPoll; ++reads) {
    DWORD count = 0;
    if (!::GetNumberOfConsoleInputEvents(state_->input, &count) || count == 0) break;
    DWORD got = 0;
    if (!::ReadConsoleInputW(state_->input, records, kRecordsPerRead, &got)) {
      waiting.ended = true;  // the console has gone
      break;
    }
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KeyCodes keys = KeyCodesOf(RecordOf(records[i].Event.KeyEvent));
      waiting.keys.insert(waiting.keys.end(), keys.begin(), keys.end());
    }
  }
  return waiting;
}

WaitHandle StandardInput() { return ToWaitHandle(::GetStdHandle(STD_INPUT_HANDLE)); }

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void UseStandardStreamsAsBytes() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace sedma
