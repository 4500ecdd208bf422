#include "console/interactive.h"

#include <iostream>

namespace sedma {

int RunInteractive(const ConsoleOptions&) {
  std::cerr << "sedma-console: interactive mode is not built yet\n";
  return 1;
}

}  // namespace sedma
