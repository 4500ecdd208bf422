#pragma once
// Puts the terminal into key-at-a-time mode for the game and back again. Keys
// come without Enter and are not echoed (the game speaks what it wants heard);
// Ctrl+C still raises SIGINT. Ctrl+Z gives the shell its normal terminal while
// the game is stopped and takes it back when the game is resumed.
namespace sedma {

class TerminalMode {
 public:
  // Changes nothing when fd is no terminal (keys piped in).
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
