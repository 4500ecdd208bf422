// Key-at-a-time mode on Windows: the console's input without line editing and
// echo (its keys are read as records), Ctrl+C kept as the stop it is on a
// POSIX terminal, and the output's code page UTF-8 until the program ends.
#include "console/terminalmode.h"

#include <io.h>
#include <windows.h>

#include <cstdlib>

namespace sedma {
namespace {

HANDLE gInput = nullptr;
DWORD gFoundMode = 0;
UINT gFoundOutputPage = 0;

void RestoreOutputPage() {
  if (gFoundOutputPage != 0) ::SetConsoleOutputCP(gFoundOutputPage);
}

}  // namespace

TerminalMode::TerminalMode(int fd) {
  HANDLE input = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  DWORD mode = 0;
  if (input == INVALID_HANDLE_VALUE || !::GetConsoleMode(input, &mode)) return;
  gInput = input;
  gFoundMode = mode;
  // What the program prints is UTF-8; the messages after the game too, so the
  // code page goes back only at the end.
  if (gFoundOutputPage == 0) {
    gFoundOutputPage = ::GetConsoleOutputCP();
    if (::SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreOutputPage);
  }
  DWORD game = mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                          ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  game |= ENABLE_PROCESSED_INPUT;
  if (::SetConsoleMode(input, game)) changed_ = true;
}

void TerminalMode::Restore() {
  if (gInput == nullptr) return;
  ::SetConsoleMode(gInput, gFoundMode);
  gInput = nullptr;
  changed_ = false;
}

}  // namespace sedma
