// Ending the process on Windows. The C runtime has no lock to try without
// waiting, so stdout and stderr are flushed on a thread of their own that is
// given a moment; then the process ends without exit handlers or the DLLs'
// farewells (TerminateProcess), which may wait on threads that are gone.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <thread>

#include "device/endprocess.h"
#include "device/processend.h"
#include "device/windows/ctrlevents.h"

namespace sedma {
namespace {

// How long a flush may take before the end goes on without it.
constexpr DWORD kFlushMs = 200;

[[noreturn]] void EndWith(int status) {
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  for (;;) ::Sleep(INFINITE);  // TerminateProcess returns only once the end has begun
}

std::vector<int> gEndAt;

BOOL WINAPI EndAtOnce(DWORD event) {
  const int stop = StopOfCtrlEvent(event);
  for (int number : gEndAt) {
    // As by default: the console's own code for a program ended by its keys.
    if (number == stop) EndWith(static_cast<int>(STATUS_CONTROL_C_EXIT));
  }
  return FALSE;
}

}  // namespace

void FlushStandardStreamsAndEnd(int status) {
  HANDLE flushed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread([flushed] {
    for (std::FILE* stream : {stdout, stderr}) std::fflush(stream);
    if (flushed != nullptr) ::SetEvent(flushed);
  }).detach();
  // A stream another thread is writing to is left as it is: ending matters more.
  if (flushed != nullptr) ::WaitForSingleObject(flushed, kFlushMs);
  EndWith(status);
}

void BoundTheShutdown(int status, std::chrono::milliseconds bound, const std::vector<int>& stopSignals) {
  // Called last, this handler is asked first: the stop signals' own (whose
  // loop is gone by now) is not reached.
  gEndAt = stopSignals;
  ::SetConsoleCtrlHandler(EndAtOnce, TRUE);
  std::thread([status, bound] {
    std::this_thread::sleep_for(bound);
    EndWith(status);
  }).detach();
}

}  // namespace sedma
