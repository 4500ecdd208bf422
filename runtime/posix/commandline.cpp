// The arguments as main() has them: bytes, which the program takes as UTF-8.
#include "runtime/commandline.h"

namespace sedma {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace sedma
