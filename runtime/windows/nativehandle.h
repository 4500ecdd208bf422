#pragma once
// The Windows side's view of a WaitHandle: the HANDLE it carries.
#include <windows.h>

#include "runtime/waithandle.h"

namespace sedma {

inline HANDLE NativeHandle(WaitHandle handle) { return reinterpret_cast<HANDLE>(handle); }
inline WaitHandle ToWaitHandle(HANDLE handle) {
  return handle == nullptr ? kNoWaitHandle : reinterpret_cast<WaitHandle>(handle);
}

}  // namespace sedma
