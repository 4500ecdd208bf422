#include "runtime/filereason.h"

#include <cstring>

namespace sedma {

std::string FileReasonText(int reason) {
  switch (reason) {
    case kNotAPlainFile: return "Not a regular file";
    case kLinkLeadsNowhere: return "The link points to a file that does not exist";
    default: return std::strerror(reason);
  }
}

}  // namespace sedma
