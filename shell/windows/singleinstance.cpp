// One window per settings file on Windows: a named mutex in the session's own
// namespace marks the first copy (the system drops it with the copy's last
// handle, so a copy that was killed blocks nothing), and a named pipe carries
// a later start's request to come to the front.
#include "shell/singleinstance.h"

#include <windows.h>

#include <QThread>
#include <QWinEventNotifier>

namespace sedma {
namespace {

constexpr int kConnectAttempts = 30;
constexpr DWORD kAttemptMs = 100;
// How long the later copy may take to give its word once it has connected (it
// writes one byte and closes straight away).
constexpr DWORD kWordWaitMs = 200;

std::wstring Wide(const std::string& text) { return QString::fromStdString(text).toStdWString(); }

// Named pipes are seen by every session of the machine: the session's number
// keeps two players of one portable copy apart, as the mutex's Local\ does.
std::wstring PipeName(const std::string& key) {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return L"\\\\.\\pipe\\sedma-" + std::to_wstring(session) + L"-" + Wide(key);
}

}  // namespace

struct SingleInstance::Marks {
  ~Marks() {
    if (pipe != INVALID_HANDLE_VALUE) {
      CancelIo(pipe);
      CloseHandle(pipe);
    }
    if (connected != nullptr) CloseHandle(connected);
    if (mutex != nullptr) CloseHandle(mutex);
  }
  // Waits, without blocking, for the next later copy to connect; false when
  // the pipe cannot wait.
  bool AwaitLaterCopy();
  // A later copy has connected: its word (one byte, given once it let this
  // copy take the foreground) or its end, then the pipe is free again.
  void TakeWord();

  std::wstring pipeName;
  HANDLE mutex = nullptr;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  HANDLE connected = nullptr;
  OVERLAPPED connecting{};
  QWinEventNotifier* notifier = nullptr;
};

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent)
    : QObject(parent), marks_(std::make_unique<Marks>()) {
  const std::string key = InstanceKey(settingsFile);
  marks_->pipeName = PipeName(key);
  const std::wstring mutexName = L"Local\\sedma-" + Wide(key);
  marks_->mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
  // Without a mutex (no right to the name) every copy is first: the player is
  // never locked out.
  if (marks_->mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    first_ = false;
    CloseHandle(marks_->mutex);
    marks_->mutex = nullptr;
  }
}

SingleInstance::~SingleInstance() {
  // The wait on the event ends before the event does.
  delete marks_->notifier;
}

void SingleInstance::ListenForLaterCopies(std::function<void(const std::string&)> show) {
  if (!first_ || marks_->mutex == nullptr) return;
  show_ = std::move(show);
  // Only this machine's programs may connect, one at a time; a pipe of the
  // same name that another program made first is not taken over.
  marks_->pipe = CreateNamedPipeW(
      marks_->pipeName.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 64, 0, nullptr);
  if (marks_->pipe == INVALID_HANDLE_VALUE) return;
  marks_->connected = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (marks_->connected == nullptr || !marks_->AwaitLaterCopy()) return;
  marks_->notifier = new QWinEventNotifier(marks_->connected, this);
  connect(marks_->notifier, &QWinEventNotifier::activated, this, [this] {
    marks_->TakeWord();
    const bool waiting = marks_->AwaitLaterCopy();
    if (show_) show_({});
    if (!waiting) marks_->notifier->setEnabled(false);
  });
}

bool SingleInstance::Marks::AwaitLaterCopy() {
  ResetEvent(connected);
  connecting = OVERLAPPED{};
  connecting.hEvent = connected;
  if (ConnectNamedPipe(pipe, &connecting)) return true;
  switch (GetLastError()) {
    case ERROR_IO_PENDING: return true;
    case ERROR_PIPE_CONNECTED:  // it came before the wait began
      SetEvent(connected);
      return true;
    default: return false;
  }
}

void SingleInstance::Marks::TakeWord() {
  DWORD got = 0;
  GetOverlappedResult(pipe, &connecting, &got, FALSE);
  HANDLE arrived = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (arrived != nullptr) {
    char word = 0;
    OVERLAPPED reading{};
    reading.hEvent = arrived;
    if (!ReadFile(pipe, &word, 1, nullptr, &reading) && GetLastError() == ERROR_IO_PENDING) {
      // A later copy that connects and stays silent must not hold the window.
      if (WaitForSingleObject(arrived, kWordWaitMs) != WAIT_OBJECT_0) CancelIo(pipe);
      GetOverlappedResult(pipe, &reading, &got, TRUE);
    }
    CloseHandle(arrived);
  }
  DisconnectNamedPipe(pipe);
}

bool SingleInstance::AskFirstToShow() const {
  if (first_) return false;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    HANDLE pipe =
        CreateFileW(marks_->pipeName.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, SECURITY_SQOS_PRESENT, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      // Windows gives the foreground only to the program the player started
      // last, or to one it names: the first copy may then take it.
      ULONG first = 0;
      if (GetNamedPipeServerProcessId(pipe, &first)) AllowSetForegroundWindow(first);
      const char word = '!';
      DWORD written = 0;
      // The first copy reads its word or the pipe's end; either is an answer.
      WriteFile(pipe, &word, 1, &written, nullptr);
      CloseHandle(pipe);
      return true;
    }
    // Another later copy is talking to it: its turn comes within the wait.
    if (GetLastError() == ERROR_PIPE_BUSY) {
      WaitNamedPipeW(marks_->pipeName.c_str(), kAttemptMs);
      continue;
    }
    // The first copy holds the mutex but may not listen yet.
    QThread::msleep(kAttemptMs);
  }
  return false;
}

}  // namespace sedma
