// The child of the end's tests: prints to a fully buffered stdout, adds end
// tasks that write to its stderr handle, then takes the way out its argument names.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "device/endprocess.h"
#include "device/stopsignals.h"

int main(int argc, char** argv) {
  using namespace sedma;
  const std::string way = argc > 1 ? argv[1] : "";
  // Bytes as they are, fully buffered: nothing is written before a flush.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  std::setvbuf(stdout, nullptr, _IOFBF, 4096);
  std::fputs("printed before the end\n", stdout);
  // Past stdio, whose streams may wait on the one another thread holds.
  auto say = [](char what) {
    return [what] {
      DWORD written = 0;
      ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), &what, 1, &written, nullptr);
    };
  };
  AddEndTask(say('a'));
  const int taken = AddEndTask(say('b'));
  AddEndTask(say('c'));
  RemoveEndTask(taken);
  if (way == "at-once") EndProcessNow(7);
  if (way == "stdout-held") {
    // Holds stdout's lock for ever, as a reader waiting on a silent pipe.
    HANDLE held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread([held] {
      ::_lock_file(stdout);
      ::SetEvent(held);
      ::Sleep(INFINITE);
    }).detach();
    ::WaitForSingleObject(held, INFINITE);
    EndProcessNow(7);
  }
  if (way == "exit") std::exit(5);
  if (way == "bound") {
    BoundTheShutdown(9, std::chrono::milliseconds(300), kWindowStopSignals);
    ::Sleep(INFINITE);  // the teardown that never returns
  }
  return 99;
}
