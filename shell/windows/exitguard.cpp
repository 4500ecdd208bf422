// The session's end on Windows. A program with windows hears the log-off and
// the shut-down (and the installer's request to close it) as WM_ENDSESSION
// sent to its windows: it writes ram.dat then and ends, for the session may
// end the process as soon as the message is answered. Qt answers it only by
// asking its loop to quit, which would end the program without ram.dat, or
// not at all. Should it have a console, the device layer's stop signals
// (Ctrl+C, the console closing) end it the same way.
#include "shell/exitguard.h"

#include <windows.h>

#include <exception>
#include <functional>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include "device/endprocess.h"
#include "device/stopsignals.h"
#include "runtime/windows/nativehandle.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

// The handlers stay for the rest of the process: never destroyed.
StopSignals* stops = nullptr;

class SessionEnd : public QAbstractNativeEventFilter {
 public:
  explicit SessionEnd(std::function<void()> end) : end_(std::move(end)) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    // wParam false: the log-off was called off, and the game goes on.
    if (msg->message != WM_ENDSESSION || msg->wParam == FALSE) return false;
    *result = 0;
    end_();
    return true;
  }

 private:
  std::function<void()> end_;
};

}  // namespace

void ExitGuard::WatchTheSessionsEnd(TForm1& form) {
  // Each of the program's windows hears it; the first one ends the process.
  QCoreApplication::instance()->installNativeEventFilter(new SessionEnd([] {
    SaveNow();
    EndProcessNow(0);
  }));
  try {
    stops = new StopSignals(kWindowStopSignals);
  } catch (const std::exception&) {
    return;  // no console events: their defaults stand
  }
  // The wake is an event that stays set once a stop has come.
  auto* notifier = new QWinEventNotifier(NativeHandle(stops->WakeFd()), &form);
  QObject::connect(notifier, &QWinEventNotifier::activated, [] {
    if (stops->Received() == 0) return;
    SaveNow();
    EndProcessNow(128 + stops->Received());
  });
}

}  // namespace sedma
