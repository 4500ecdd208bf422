#include "shell/exitguard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QSocketNotifier>

#include "device/endprocess.h"
#include "shell/tform1.h"

namespace sedma {
namespace {

std::atomic<TForm1*> guarded{nullptr};
int signalPipe[2] = {-1, -1};

void OnStopSignal(int number) {
  unsigned char byte = static_cast<unsigned char>(number);
  // Nothing else is safe in a signal handler: the event loop does the rest.
  [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &byte, 1);
}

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
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) return;
    SaveOnExit();
    EndProcessNow(128 + number);
  });
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
}

void ExitGuard::Disarm() { guarded = nullptr; }

}  // namespace sedma
