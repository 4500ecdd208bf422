#pragma once
// The one wait of the message loops: until one of some handles is ready or a
// time has passed, and the wake that another thread raises to end it. Poll and
// an eventfd on POSIX, WaitForMultipleObjects and an auto-reset event on Windows.
#include <vector>

#include "runtime/waithandle.h"

namespace sedma {

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // From any thread: the handle becomes ready until Clear.
  void Raise();
  void Clear();
  WaitHandle Handle() const { return handle_; }

 private:
  WaitHandle handle_ = kNoWaitHandle;
};

// Waits until one of handles is ready to be read (input waiting, its end, an
// event set) or timeoutMs has passed (-1: no limit, 0: only looks); says for
// each whether it was ready. kNoWaitHandle is never ready. An interrupted wait
// returns with none ready.
std::vector<bool> WaitForReady(const std::vector<WaitHandle>& handles, int timeoutMs);

}  // namespace sedma
