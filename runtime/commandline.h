#pragma once
// A program's arguments as the program's own text, UTF-8: on Windows the C
// runtime gives main() its arguments in the system's code page, in which a
// file name with Czech letters may not even be written.
#include <string>
#include <vector>

namespace sedma {

std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace sedma
