#include "shell/endprocess.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace sedma {

void EndProcessNow(int status) {
  for (std::FILE* stream : {stdout, stderr}) {
    // A stream another thread is writing to is left as it is: ending matters more.
    if (::ftrylockfile(stream) == 0) {
      ::fflush_unlocked(stream);
      ::funlockfile(stream);
    }
  }
  std::_Exit(status);
}

}  // namespace sedma
