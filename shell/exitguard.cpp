#include "shell/exitguard.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QSocketNotifier>

#include "device/endprocess.h"
#include "device/stopsignals.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

std::atomic<TForm1*> guarded{nullptr};
// The handlers stay for the rest of the process: never destroyed.
StopSignals* stops = nullptr;

void SaveOnExit() {
  TForm1* form = guarded.exchange(nullptr);
  if (form == nullptr) return;
  try {
    form->SaveRam();
  } catch (const std::exception& error) {
    // The reason names the file already.
    std::fprintf(stderr, "sedma: %s\n", error.what());
  }
}

}  // namespace

void ExitGuard::Arm(TForm1& form) {
  guarded = &form;
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(SaveOnExit);
  try {
    stops = new StopSignals(kWindowStopSignals);
  } catch (const std::exception&) {
    return;  // no pipe: the signals end the process as by default
  }
  auto* notifier = new QSocketNotifier(stops->WakeFd(), QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char byte = 0;
    if (::read(stops->WakeFd(), &byte, 1) != 1 || stops->Received() == 0) return;
    SaveOnExit();
    EndProcessNow(128 + stops->Received());
  });
}

void ExitGuard::Disarm() { guarded = nullptr; }

}  // namespace sedma
