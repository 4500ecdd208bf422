// The exit guard's part that is the same everywhere: the window it guards and
// the write of ram.dat at exit() or when the session ends the program.
#include "shell/exitguard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "shell/tform1.h"

namespace sedma {
namespace {

std::atomic<TForm1*> guarded{nullptr};

}  // namespace

void ExitGuard::SaveNow() {
  TForm1* form = guarded.exchange(nullptr);
  if (form == nullptr) return;
  try {
    form->SaveRam();
  } catch (const std::exception& error) {
    // The reason names the file already.
    std::fprintf(stderr, "sedma: %s\n", error.what());
  }
}

void ExitGuard::Arm(TForm1& form) {
  guarded = &form;
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(SaveNow);
  WatchTheSessionsEnd(form);
}

void ExitGuard::Disarm() { guarded = nullptr; }

}  // namespace sedma
