// The session's end on Linux: the stop signals, which the device layer turns
// into a byte on a pipe that the window watches through Qt.
#include "shell/exitguard.h"

#include <unistd.h>

#include <exception>

#include <QSocketNotifier>

#include "device/endprocess.h"
#include "device/stopsignals.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

// The handlers stay for the rest of the process: never destroyed.
StopSignals* stops = nullptr;

}  // namespace

void ExitGuard::WatchTheSessionsEnd(TForm1& form) {
  try {
    stops = new StopSignals(kWindowStopSignals);
  } catch (const std::exception&) {
    return;  // no pipe: the signals end the process as by default
  }
  auto* notifier = new QSocketNotifier(stops->WakeFd(), QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char byte = 0;
    if (::read(stops->WakeFd(), &byte, 1) != 1 || stops->Received() == 0) return;
    SaveNow();
    EndProcessNow(128 + stops->Received());
  });
}

}  // namespace sedma
