#pragma once
// One installed voice as the enumerator describes it: what Select takes and
// what the user is shown.
#include <string>

namespace sedma {

struct TtsModeInfo {
  std::string modeId;    // espeak-ng's voice identifier, e.g. "zlw/cs"
  std::string modeName;  // the voice's name, e.g. "Czech"
  std::string language;  // its first language code, e.g. "cs"
};

}  // namespace sedma
