#pragma once
// ram.dat is written on every way out, also those that do not pass through the
// window: the desktop session ending the program (on Linux SIGTERM, SIGHUP,
// Ctrl+C in the terminal that started it; on Windows the log-off and the
// shut-down) and the display going away, after which Qt calls exit() itself.
namespace sedma {

class TForm1;

class ExitGuard {
 public:
  // From now on the session's end writes ram.dat and ends the process, and an
  // exit() that the window did not ask for writes ram.dat first.
  static void Arm(TForm1& form);
  // The window has written ram.dat itself (or is gone): nothing more to do.
  static void Disarm();

 private:
  // The platform's side (shell/posix, shell/windows), once from the first
  // Arm: watches for the ways the session ends the program, each of which
  // saves with SaveNow before the process goes.
  static void WatchTheSessionsEnd(TForm1& form);
  // Writes ram.dat when armed (a failure is said on stderr), then disarms.
  static void SaveNow();
};

}  // namespace sedma
