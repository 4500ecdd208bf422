#pragma once
// The console's control events as the stop signals' numbers, shared by the
// stop signals' handler and the bounded shutdown.
#include <windows.h>

namespace sedma {

// The C runtime's number for Ctrl+Break, beside the POSIX numbers the others take.
inline constexpr int kStopBreak = 21;

// The stop that a control event means, 0 for an event that is none.
inline int StopOfCtrlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: return 2;  // kStopInterrupt
    case CTRL_BREAK_EVENT: return kStopBreak;
    case CTRL_CLOSE_EVENT: return 1;  // kStopHangUp
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return 15;  // kStopTerminate
    default: return 0;
  }
}

// Events after which Windows ends the process as soon as the handler returns.
inline bool EndsWithTheHandler(DWORD event) {
  return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

}  // namespace sedma
