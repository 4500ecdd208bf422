// espeak-ng as the distribution installs it: the library its package's
// dependency names, its data where it was built to look, MBROLA's databases
// in the folders of the mbrola packages.
#include "speech/espeak/espeakfolders.h"

namespace sedma {

std::string EspeakLibraryName() { return "libespeak-ng.so.1"; }

std::optional<std::string> EspeakDataParent() { return std::nullopt; }

std::vector<std::string> MbrolaFolders() {
  return {"/usr/share/mbrola/", "/usr/share/mbrola/voices/", "/usr/lib/mbrola/"};
}

}  // namespace sedma
