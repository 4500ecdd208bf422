// The loops' wait on Windows: WaitForMultipleObjects over events and the
// console's input, the wake an auto-reset event.
#include "runtime/readywait.h"

#include <windows.h>

#include <cerrno>
#include <system_error>

#include "runtime/windows/nativehandle.h"

namespace sedma {

WakeSignal::WakeSignal() {
  HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (event == nullptr) throw std::system_error(ENOMEM, std::generic_category(), "CreateEvent");
  handle_ = ToWaitHandle(event);
}

WakeSignal::~WakeSignal() { ::CloseHandle(NativeHandle(handle_)); }

void WakeSignal::Raise() { ::SetEvent(NativeHandle(handle_)); }

void WakeSignal::Clear() { ::ResetEvent(NativeHandle(handle_)); }

std::vector<bool> WaitForReady(const std::vector<WaitHandle>& handles, int timeoutMs) {
  std::vector<bool> ready(handles.size(), false);
  std::vector<HANDLE> watched;
  std::vector<std::size_t> indexOf;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (handles[i] == kNoWaitHandle || handles[i] == 0) continue;
    watched.push_back(NativeHandle(handles[i]));
    indexOf.push_back(i);
  }
  if (watched.size() > MAXIMUM_WAIT_OBJECTS) throw std::system_error(EINVAL, std::generic_category(), "wait");
  const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  if (watched.empty()) {
    ::Sleep(timeout);
    return ready;
  }
  DWORD first = ::WaitForMultipleObjects(static_cast<DWORD>(watched.size()), watched.data(), FALSE, timeout);
  if (first == WAIT_TIMEOUT) return ready;
  if (first == WAIT_FAILED) throw std::system_error(EINVAL, std::generic_category(), "WaitForMultipleObjects");
  const DWORD count = static_cast<DWORD>(watched.size());
  if (first >= WAIT_ABANDONED_0 && first < WAIT_ABANDONED_0 + count) first = first - WAIT_ABANDONED_0 + WAIT_OBJECT_0;
  // The wait names only the first that is ready: the others are looked at
  // without waiting (which takes an auto-reset event's signal, as reading an
  // eventfd does).
  const std::size_t firstReady = first - WAIT_OBJECT_0;
  ready[indexOf[firstReady]] = true;
  for (std::size_t i = firstReady + 1; i < watched.size(); ++i) {
    if (::WaitForSingleObject(watched[i], 0) == WAIT_OBJECT_0) ready[indexOf[i]] = true;
  }
  return ready;
}

}  // namespace sedma
