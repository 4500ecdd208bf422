// The desktop's screen reader on Windows: the system's screen reader flag,
// which NVDA, JAWS and Narrator set while they run; a reader that starts or
// stops says so to every window (WM_SETTINGCHANGE).
#include "shell/screenreader.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace sedma {
namespace {

bool ScreenReaderFlag() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}

}  // namespace

class DesktopScreenReaderQuestion::Asking : public QAbstractNativeEventFilter {
 public:
  Asking(DesktopScreenReaderQuestion& question, bool said) : question_(question), said_(said) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~Asking() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  Asking(const Asking&) = delete;
  Asking& operator=(const Asking&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->wParam != SPI_SETSCREENREADER) return false;
    // Every window of the program hears it: one word for each change.
    const bool on = ScreenReaderFlag();
    if (on != said_) {
      said_ = on;
      question_.Deliver(on);
    }
    return false;  // Qt and the other windows hear it too
  }

 private:
  DesktopScreenReaderQuestion& question_;
  // The last word given, which a change's many copies repeat.
  bool said_;
};

DesktopScreenReaderQuestion::DesktopScreenReaderQuestion(std::function<void(bool)> onAnswer)
    : onAnswer_(std::move(onAnswer)) {
  const bool on = ScreenReaderFlag();
  if (QCoreApplication::instance() != nullptr) asking_ = std::make_unique<Asking>(*this, on);
  Deliver(on);
}

DesktopScreenReaderQuestion::~DesktopScreenReaderQuestion() = default;

// The answer came at once.
void DesktopScreenReaderQuestion::Settle() {}

}  // namespace sedma
