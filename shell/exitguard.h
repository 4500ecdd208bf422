#pragma once
// ram.dat is written on every way out, also those that do not pass through the
// window: the desktop session ending the program (SIGTERM, SIGHUP, Ctrl+C in
// the terminal that started it) and the display going away, after which Qt
// calls exit() itself.
namespace sedma {

class TForm1;

class ExitGuard {
 public:
  // From now on a stop signal writes ram.dat and ends the process, and an
  // exit() that the window did not ask for writes ram.dat first.
  static void Arm(TForm1& form);
  // The window has written ram.dat itself (or is gone): nothing more to do.
  static void Disarm();
};

}  // namespace sedma
