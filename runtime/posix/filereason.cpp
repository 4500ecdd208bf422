// The English text of an error number on POSIX: the C library's own.
#include <cstring>

#include "runtime/filereason.h"

namespace sedma {

std::string SystemReasonText(int error) { return std::strerror(error); }

}  // namespace sedma
