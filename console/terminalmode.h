#pragma once
// Puts the terminal into key-at-a-time mode for the game and back again. Keys
// come without Enter and are not echoed (the game speaks what it wants heard);
// Ctrl+C still stops the game (SIGINT, or the Windows console's Ctrl+C). On
// POSIX Ctrl+Z gives the shell its normal terminal while the game is stopped
// and takes it back when the game is resumed.
namespace sedma {

// The standard input's descriptor in the C runtime, on every platform.
inline constexpr int kStandardInputFd = 0;

class TerminalMode {
 public:
  // Changes nothing when fd (a C runtime descriptor) is no terminal (keys
  // piped in).
  explicit TerminalMode(int fd);
  ~TerminalMode() { Restore(); }
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Puts back the mode found at the start; safe to call more than once.
  void Restore();
  bool Changed() const { return changed_; }

 private:
  bool changed_ = false;
};

}  // namespace sedma
