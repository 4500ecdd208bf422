#pragma once
// Reading and writing sounds.dat, the wave collection file (format described in
// soundsfile.cpp).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sound/wavedata.h"

namespace sedma {

class SoundsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SoundsFileError naming the file (name), what is wrong and where.
std::vector<StoredWave> ReadSoundsFile(std::string_view bytes, std::string_view name = "sounds.dat");
std::vector<StoredWave> ReadSoundsFileFrom(const std::string& path);

// Throws SoundsFileError for a wave the reader would reject, so whatever is
// written can be read back.
std::string WriteSoundsFile(const std::vector<StoredWave>& waves);
void WriteSoundsFileTo(const std::string& path, const std::vector<StoredWave>& waves);

// The rules a wave name keeps to: 1 to 64 printable ASCII characters, no blanks.
bool IsValidWaveName(std::string_view name);
// Names compare without regard to letter case.
bool SameWaveName(std::string_view a, std::string_view b);

}  // namespace sedma
