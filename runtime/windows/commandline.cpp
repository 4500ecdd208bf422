// The arguments from the process's own command line in UTF-16, split as the
// C runtime splits it, each turned into UTF-8.
#include "runtime/commandline.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "runtime/windows/systemerror.h"

namespace sedma {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // Without it (it cannot fail but for memory), what main() was given.
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) ::LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace sedma
