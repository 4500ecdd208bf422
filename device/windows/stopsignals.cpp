// The stop signals on Windows: a console control handler that sets an event.
// Ctrl+C and Ctrl+Break are answered at once; for the console closing, log-off
// and shutdown Windows ends the process when the handler returns, so the
// handler holds on until the program has written ram.dat (the StopSignals
// object goes) or the few seconds Windows allows are nearly over.
#include "device/stopsignals.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "device/windows/ctrlevents.h"
#include "runtime/windows/nativehandle.h"

namespace sedma {

const int kStopInterrupt = 2;
const int kStopTerminate = 15;
const int kStopHangUp = 1;
const int kStopBrokenPipe = 13;
// A closed output is a failed write on Windows, not a signal.
const std::vector<int> kTerminalStopSignals = {kStopInterrupt, kStopBreak, kStopTerminate, kStopHangUp};
const std::vector<int> kWindowStopSignals = {kStopTerminate, kStopHangUp, kStopInterrupt, kStopBreak};

namespace {

// Windows gives a closing console 5 s: the handler lets go a little before.
constexpr DWORD kMostHoldMs = 4500;

HANDLE gStopped = nullptr;   // manual reset: set at the first stop, stays so
HANDLE gReleased = nullptr;  // set when the way out is done
std::atomic<int> gFirstSignal{0};
std::vector<int> gCaught;

BOOL WINAPI OnCtrlEvent(DWORD event) {
  const int stop = StopOfCtrlEvent(event);
  if (stop == 0 || std::find(gCaught.begin(), gCaught.end(), stop) == gCaught.end()) return FALSE;
  int none = 0;
  gFirstSignal.compare_exchange_strong(none, stop);
  ::SetEvent(gStopped);
  if (EndsWithTheHandler(event)) ::WaitForSingleObject(gReleased, kMostHoldMs);
  return TRUE;
}

}  // namespace

StopSignals::StopSignals(const std::vector<int>& stopAt) : signals_(stopAt) {
  gStopped = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  gReleased = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (gStopped == nullptr || gReleased == nullptr) throw std::system_error(ENOMEM, std::generic_category(), "event");
  gFirstSignal = 0;
  gCaught = signals_;
  ::SetConsoleCtrlHandler(OnCtrlEvent, TRUE);
}

StopSignals::~StopSignals() {
  ::SetConsoleCtrlHandler(OnCtrlEvent, FALSE);
  // A handler that holds a closing console lets it close now; the events stay
  // for it (the process ends with it).
  ::SetEvent(gReleased);
  if (gFirstSignal == 0) {
    ::CloseHandle(gStopped);
    ::CloseHandle(gReleased);
  }
  gStopped = gReleased = nullptr;
}

WaitHandle StopSignals::WakeFd() const { return ToWaitHandle(gStopped); }

int StopSignals::Received() const { return gFirstSignal; }

}  // namespace sedma
