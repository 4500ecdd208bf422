// Ending the process on POSIX: stdio's own locks tried without waiting, then
// _Exit; the bounded shutdown puts the stop signals back to their default.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <thread>

#include "device/endprocess.h"
#include "device/processend.h"

namespace sedma {

void FlushStandardStreamsAndEnd(int status) {
  for (std::FILE* stream : {stdout, stderr}) {
    // A stream another thread is writing to is left as it is: ending matters more.
    if (::ftrylockfile(stream) == 0) {
      ::fflush_unlocked(stream);
      ::funlockfile(stream);
    }
  }
  std::_Exit(status);
}

void BoundTheShutdown(int status, std::chrono::milliseconds bound, const std::vector<int>& stopSignals) {
  sigset_t stops;
  sigemptyset(&stops);
  for (int signalNumber : stopSignals) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signalNumber, &byDefault, nullptr);
    sigaddset(&stops, signalNumber);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  // Nothing is left to save or remove that the next start would miss: the
  // lock is the kernel's, and a stale socket is taken over.
  std::thread([status, bound] {
    std::this_thread::sleep_for(bound);
    std::_Exit(status);
  }).detach();
}

}  // namespace sedma
