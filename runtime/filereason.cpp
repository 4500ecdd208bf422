/*
 * Words the program's own negative reasons here and leaves every other number to the system's
 * text.
 */
#include "runtime/filereason.h"

namespace sedma {

std::string FileReasonText(int reason) {
  switch (reason) {
    case kNotAPlainFile: return "Not a regular file";
    case kLinkLeadsNowhere: return "The link points to a file that does not exist";
    default: return SystemReasonText(reason);
  }
}

}  // namespace sedma
